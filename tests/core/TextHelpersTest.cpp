/*
 * Checks the text helpers by feeding literal inputs and comparing exact outputs: name cleaning,
 * number and time texts, UTF-16 aware cutting, Base64, encoding conversion and emoji replacement.
 * Most tests are plain tables of input and expected text, run through static functions that need
 * no setup. The emoji tests use an engine fixture, because their table comes from a resource: a
 * test sets an override, calls LoadEmojiLib, and only then asks for matches. That table is shared
 * static state, so each of these tests loads it again before relying on it.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/EmojiHelper.h"
#include "core/IntExtensions.h"
#include "core/LogManager.h"
#include "core/RegexUtil.h"
#include "core/StringExtensions.h"
#include "core/StringFormatUtils.h"
#include "core/Utf16.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

// Runs of spaces shrink before the punctuation is removed, and the order shows in the results. "a
// - b" has no double space at first, so it ends as "a  b", while "Bob  -" shrinks to "Bob -" and
// then loses the dash, keeping one trailing space.
TEST(NameCleanerTest, KeepsOnlyTheAllowedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zoë’s  [Team]!", "Zoës Team"},
        {" ", ""},
        {"-", ""},                      // the punctuation goes, leaving nothing
        {"a - b", "a  b"},              // new runs of spaces after the punctuation stay
        {"Bob  -", "Bob "},             // ends in two spaces: one goes
        {"Ann\t\t Lee", "Ann Lee"},     // tabs are not allowed at all
        {"Ann   Lee", "Ann Lee"},
        {"Max😀 ", "Max "},
        {"İstanbul ₩", "İstanbul ₩"},
        {"Ÿves ¡Olé! ₽", "Ÿves ¡Olé ₽"},
        {"<b>#1*</b>", "b1b"},
        {"李小龍", ""},
        {"", ""},
    };
    // The input is streamed into the failure message, since one assertion serves all rows.
    for (auto [in, out] : cases) EXPECT_EQ(StringExtensions::RemoveUnsupportedCharacters(in), out) << in;
}

TEST(NameCleanerTest, AllowedSetHasItsHundredAndFortySevenCharacters) {
    // Counting over all 16-bit values pins the size of the set, so a character added or lost by
    // accident fails here even if no sample text uses it.
    int count = 0;
    for (char32_t c = 0; c < 0x10000; ++c) count += RegexUtil::IsAvailableCharacter(c) ? 1 : 0;
    EXPECT_EQ(count, 147);
    for (char32_t c : U"\"#*<>[]^{|}") EXPECT_FALSE(RegexUtil::IsAvailableCharacter(c)) << uint32_t(c);
    // This filter turns the curly quote into a straight one and keeps the exclamation mark,
    // whereas RemoveUnsupportedCharacters drops both. The two are not interchangeable.
    EXPECT_EQ(RegexUtil::GetAvailableCharacters("it‘s  ok!"), "it's ok!");
}

TEST(StringExtensionsTest, NumberTexts) {
    EXPECT_EQ(StringExtensions::AsCommaString(1234567), "1,234,567");
    EXPECT_EQ(StringExtensions::AsCommaString(0), "0");
    EXPECT_EQ(StringExtensions::AsCommaString(-1000), "-1,000");
    // Floats are rounded to a whole number before grouping: 1234.6 becomes 1235, then "1,235".
    EXPECT_EQ(StringExtensions::AsCommaString(1234.6f), "1,235");
    EXPECT_EQ(StringExtensions::AsString(1.5f), "1.5");
    // The shortest text that stands for the value is expected, not the long binary expansion of
    // 0.1.
    EXPECT_EQ(StringExtensions::AsString(0.1), "0.1");
    EXPECT_EQ(StringExtensions::AsString(-42), "-42");
    EXPECT_EQ(IntExtensions::FormatInt(1234567), "1,234,567");
    EXPECT_EQ(IntExtensions::FormatInt(-5), "-5");
}

TEST(StringExtensionsTest, DecimalsKeepTheirOwnPlaces) {
    // A Decimal is a count of units and a number of decimal places: {150, 2} is 150 / 100 and
    // keeps its trailing zero as "1.50". A negative scale counts as zero, so {100, -1} stays
    // "100", and a scale of 30 is held to 28 places. INT64_MIN is listed because its magnitude
    // does not fit in an int64_t, so simply negating it would overflow.
    const std::pair<Decimal, const char*> cases[] = {
        {{150, 2}, "1.50"},  {{-5, 3}, "-0.005"}, {{0, 2}, "0.00"}, {{12, 0}, "12"},
        {{-12, 0}, "-12"},  {{7, 1}, "0.7"},     {{100, -1}, "100"}, {{INT64_MIN, 0}, "-9223372036854775808"},
        {{1, 30}, "0.0000000000000000000000000001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(StringExtensions::AsStringDecimal(value), text) << value.units << " e-" << value.scale;
}

TEST(StringExtensionsTest, ExtractFirstDigit) {
    // The whole first run of digits is read, not a single digit, and later runs are ignored: 12 is
    // returned and 30 is never reached.
    EXPECT_EQ(StringExtensions::ExtractFirstDigit("level 12 of 30"), 12);
    EXPECT_EQ(StringExtensions::ExtractFirstDigit("no digits"), 0);
    EXPECT_EQ(StringExtensions::ExtractFirstDigit("x12345678901y"), 0);  // eleven digits overflow
    EXPECT_EQ(StringExtensions::ExtractFirstDigit("007"), 7);
    // The largest 32-bit int must still be accepted, which puts the overflow limit exactly above
    // it.
    EXPECT_EQ(StringExtensions::ExtractFirstDigit("2147483647"), 2147483647);
}

TEST(StringExtensionsTest, TruncateAndChunksCountUtf16Units) {
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 3), "abc");
    EXPECT_EQ(StringExtensions::Truncate("abc", 5), "abc");
    // Empty text is returned before the length is checked, so a negative length throws only when
    // there is something to cut.
    EXPECT_EQ(StringExtensions::Truncate("", -1), "");
    EXPECT_THROW(StringExtensions::Truncate("abc", -1), std::invalid_argument);
    // Each of these characters is one UTF-16 unit but three UTF-8 bytes, so a limit counted in
    // bytes would cut inside the first one.
    EXPECT_EQ(StringExtensions::Truncate("日本語", 2), "日本");
    EXPECT_EQ(StringExtensions::Truncate("a😀b", 2), "a");  // never half a character
    EXPECT_EQ(StringExtensions::ChunksUpto("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
    EXPECT_TRUE(StringExtensions::ChunksUpto("", 3).empty());
    // The emoji needs two units and cannot fit a chunk of one. It is passed on whole, so a chunk
    // may exceed the limit rather than split a character or get stuck.
    EXPECT_EQ(StringExtensions::ChunksUpto("😀😀", 1), (std::vector<std::string>{"😀", "😀"}));
    EXPECT_THROW(StringExtensions::ChunksUpto("abc", 0), std::invalid_argument);
}

TEST(StringExtensionsTest, Base64RoundTripsUtf8) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"é€😀", "w6nigqzwn5iA"}};
    for (auto [text, b64] : cases) {
        EXPECT_EQ(StringExtensions::EncodeToBase64(text), b64);
        EXPECT_EQ(StringExtensions::DecodeFromBase64(b64), text);
    }
    // Line breaks inside the encoded text are skipped, so wrapped Base64 decodes like a single
    // line.
    EXPECT_EQ(StringExtensions::DecodeFromBase64("Zm9v\r\nYmFy"), "foobar");
    // The bad inputs are a length that is no multiple of four, a foreign character, too much
    // padding, padding at the front, and data after the padding.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "=m9v", "Zg==Zg=="})
        EXPECT_THROW(StringExtensions::DecodeFromBase64(bad), std::invalid_argument) << bad;
    // Decoding yields text, not raw bytes: bytes that are not UTF-8 become U+FFFD, so arbitrary
    // binary data does not survive the trip.
    EXPECT_EQ(StringExtensions::DecodeFromBase64("/w=="), "\xEF\xBF\xBD");  // byte 0xFF is no UTF-8
}

TEST(StringExtensionsTest, ClonesCopyItemsOrShareThem) {
    struct Item {
        int value;
        int clones = 0;
        Item Clone() const { return Item{value, clones + 1}; }
    };
    std::vector<Item> list{{1}, {2}};
    auto deep = StringExtensions::Clone(list);
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_EQ(deep[1].value, 2);
    // The counter goes from 0 to 1, which shows the item's own Clone was called once rather than
    // the struct being copied.
    EXPECT_EQ(deep[1].clones, 1);
    int a = 1;
    std::vector<int*> ptrs{&a};
    EXPECT_EQ(StringExtensions::SoftClone(ptrs)[0], &a);
}

TEST(StringFormatUtilsTest, ClockTexts) {
    // The flag forces the hours field, so 61 gives "00:01:01", but zero stays "00:00" even then.
    // Hours do not wrap at a day: 360000 / 3600 = 100.
    const std::tuple<int, bool, const char*> cases[] = {
        {0, true, "00:00"}, {0, false, "00:00"}, {59, false, "00:59"}, {3600, false, "01:00:00"},
        {61, true, "00:01:01"}, {360000, false, "100:00:00"}, {3599, false, "59:59"}};
    for (auto [s, force, text] : cases) EXPECT_EQ(StringFormatUtils::FormatSeconds(s, force), text) << s;
}

TEST(StringFormatUtilsTest, WordedTimeLeft) {
    // At most two units are shown. A zero second unit is dropped for hours and days, and the flag
    // then adds "time Left"; minutes keep their "0seconds". 86460 is one day and one minute, but
    // after days only hours are considered, so the minute vanishes.
    const std::tuple<int, bool, const char*> cases[] = {
        {0, true, "0seconds"},           {59, true, "59seconds"},         {60, true, "1minutes 0seconds"},
        {3599, false, "59minutes 59seconds"}, {3600, true, "1hours time Left"}, {3600, false, "1hours"},
        {3660, true, "1hours 1minutes"}, {86400, true, "1days time Left"}, {90000, true, "1days 1hours"},
        {86460, false, "1days"}};
    for (auto [s, add, text] : cases) EXPECT_EQ(StringFormatUtils::FormatTimeLeftString(s, add), text) << s;
}

TEST(Utf16Test, ConversionsReplaceMalformedInput) {
    EXPECT_EQ(ToUtf16("a€😀"), u"a€😀");
    EXPECT_EQ(ToUtf8(u"a€😀"), "a€😀");
    // One unit each for the letter and the euro sign, two for the emoji's surrogate pair.
    EXPECT_EQ(Utf16Length("a€😀"), 4u);
    EXPECT_EQ(ToUtf8(ToUtf16("\xC3")), "\xEF\xBF\xBD");          // cut sequence
    // Each byte of the overlong form is replaced separately, giving two U+FFFD.
    EXPECT_EQ(ToUtf8(ToUtf16("\xC0\xAF")), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong form
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

class EmojiHelperTest : public testing_support::EngineTest {};

TEST_F(EmojiHelperTest, ReplacesKnownSequencesLongestFirst) {
    // A line holds hex code points joined by dashes, a colon, and the replacement as a decimal
    // code: 9829 is U+2665, the filled heart. Both kinds of line ending are accepted.
    engine::Resources::SetOverride(EmojiHelper::ResourcePath,
                                   std::string("2764-fe0f:9829\r\n2764:9825\n1f600:9786\n1f468-200d-1f469-200d-1f467:65\n1f600:9787\n"));
    EmojiHelper::LoadEmojiLib();
    EXPECT_TRUE(EmojiHelper::IsEmoji("❤️"));
    // The whole text must equal one key; two known emojis in a row are not a key.
    EXPECT_FALSE(EmojiHelper::IsEmoji("❤️❤️"));
    // The two-unit key must win over the bare heart. Trying the short key first would give the
    // outline heart instead.
    EXPECT_EQ(EmojiHelper::ParseEmojis("I ❤️ you"), "I ♥ you");
    EXPECT_EQ(EmojiHelper::ParseEmojis("❤"), "♡");
    EXPECT_EQ(EmojiHelper::ParseEmojis("😀!"), "☻!");  // a repeated key takes the later value
    EXPECT_EQ(EmojiHelper::ParseEmojis("ok\xEF\xB8\x8F"), "ok");  // a lone presentation selector goes
    EXPECT_EQ(EmojiHelper::ParseEmojis("👨‍👩‍👧"), "👨‍👩‍👧");  // eight units: never a key
    EXPECT_EQ(EmojiHelper::ParseEmojis(""), "");
}

TEST_F(EmojiHelperTest, BadLineIsLoggedAndEarlierEntriesStay) {
    engine::Resources::SetOverride(EmojiHelper::ResourcePath, std::string("1f600:9786\nzz:1\n2764:9829\n"));
    EmojiHelper::LoadEmojiLib();
    EXPECT_TRUE(EmojiHelper::IsEmoji("😀"));
    EXPECT_FALSE(EmojiHelper::IsEmoji("❤"));
    // The log must be flushed before its file is read, or the line may not be there yet.
    LogManager::Flush();
    std::ifstream log(dataDir() + "/tamrik.log");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("| Error | EmojiHelper:Error Loading Emoji Lib. Error:not a number: zz"), std::string::npos) << all;
    // 70000 is above 65535, the largest single UTF-16 unit, so the line is refused. The entry from
    // the previous load is gone too: loading starts from an empty table.
    engine::Resources::SetOverride(EmojiHelper::ResourcePath, std::string("1f600:70000\n"));
    EmojiHelper::LoadEmojiLib();
    EXPECT_FALSE(EmojiHelper::IsEmoji("😀"));
    engine::Resources::SetOverride(EmojiHelper::ResourcePath, std::string("1f600:9786\n\n2764:9829\n"));
    EmojiHelper::LoadEmojiLib();  // reading stops at the first short line
    EXPECT_FALSE(EmojiHelper::IsEmoji("❤"));
}

TEST_F(EmojiHelperTest, ShippedTableLoads) {
    EmojiHelper::LoadEmojiLib();
    EXPECT_GE(EmojiHelper::Table().size(), 20u);
    EXPECT_EQ(EmojiHelper::ParseEmojis("Hi 😀"), "Hi ☺");
    EXPECT_FALSE(m_log->Contains("Error Loading Emoji Lib"));
}

}  // namespace
