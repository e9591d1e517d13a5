/*
 * Checks how language tables are chosen, parsed and looked up, and how time texts are built from
 * them. Most tests put XML in place of a language's resource and then initialize the language,
 * since a replaced table has no effect on lookups until it is loaded. Tables that cannot be read
 * must fall back to English, and to bare keys when English fails too. One test reads the shipped
 * tables instead and compares them with each other and with the keys the code asks for.
 */
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/TextKeys.h"
#include "core/WLocalization.h"
#include "core/WUtil.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using namespace tamrik;
using engine::SystemLanguage;

class LocalizationTest : public testing_support::EngineTest {
protected:
    // Replaces the resource at the language's own path. Call it before InitLanguage or ReadTable,
    // which do the reading.
    static void UseTable(const std::string& language, const std::string& xml) {
        engine::Resources::SetOverride(WLocalization::ResourcePath(language), xml);
    }
};

// Each entry serves one lookup rule: a repeated name, an entry inside a group, markup inside a
// value, escapes, an entry without a name. The raw string keeps the backslashes, so decoding them
// is left to the table reader.
const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="twice">first</string>
  <group><string name="twice">second</string><string name="nested">deep <b>bold</b> text</string></group>
  <string name="x">x</string>
  <string name="ok">ok</string>
  <string name="lines">one\ntwo\Nthree</string>
  <string name="slashes">a\\b \\n c\'d</string>
  <string name="amp">Tom &amp; Jerry</string>
  <string>no name</string>
  <string name="ünicode">élan</string>
</resources>)";

TEST_F(LocalizationTest, LookupRulesAndEscapes) {
    UseTable("EN", kTable);
    WLocalization::InitLanguage();
    EXPECT_EQ(WLocalization::activeLanguage(), "EN");
    EXPECT_EQ(WLocalization::font_main(), "Fonts/Latin");
    // The first entry in document order wins; the later one in the group does not replace it.
    EXPECT_EQ(WLocalization::Get("twice"), "first");
    // Entries are found below the top level, and tags inside a value are dropped while their text
    // stays.
    EXPECT_EQ(WLocalization::Get("nested"), "deep bold text");
    EXPECT_EQ(WLocalization::Get("x", true), "x");  // one character is never capitalized
    EXPECT_EQ(WLocalization::Get("ok", true), "Ok");
    // The first letter takes two bytes in UTF-8, so capitalizing has to work on whole characters
    // rather than on the first byte.
    EXPECT_EQ(WLocalization::Get("ünicode", true), "Élan");
    EXPECT_EQ(WLocalization::Get("lines"), "one\ntwo\nthree");
    EXPECT_EQ(WLocalization::Get("slashes"), "a\\b \n c'd");  // a doubled backslash before n is a break
    EXPECT_EQ(WLocalization::Get("amp"), "Tom & Jerry");
    EXPECT_EQ(WLocalization::Get("TimeLeft"), "TimeLeft");
    // A missing key comes back as its own text with the escapes decoded, but it is not capitalized
    // even though the flag asks for it.
    EXPECT_EQ(WLocalization::Get("missing\\nkey\\'s", true), "missing\nkey's");
    EXPECT_EQ(WLocalization::GetWithCaps("ok"), "OK");
    EXPECT_EQ(WLocalization::GetWithCaps("missing\\n"), "MISSING\n");
    EXPECT_EQ(WLocalization::GetWithoutCaps("lines"), "one\ntwo\nthree");
    // Unlike the two lookups above, this one returns a missing key untouched, with the backslash
    // still in it.
    EXPECT_EQ(WLocalization::GetWithoutCaps("missing\\n"), "missing\\n");
    EXPECT_EQ(WLocalization::GetFontLow(), "komikaaxis");
    EXPECT_TRUE(core_test::Logged(dataDir(), "Log | Common:Language loaded: EN"));
}

TEST_F(LocalizationTest, LanguageFollowsTheSystemLanguage) {
    UseTable("EN", R"(<r><string name="hello">Hello</string></r>)");
    UseTable("CH", R"(<r><string name="hello">你好</string></r>)");
    // The Chinese variants share one table, and the rest get English, including a value outside
    // the enum.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::ChineseTraditional, "CH"}, {SystemLanguage::ChineseSimplified, "CH"},
        {SystemLanguage::Chinese, "CH"},            {SystemLanguage::French, "EN"},
        {SystemLanguage::Korean, "EN"},             {SystemLanguage::Unknown, "EN"},
        {static_cast<SystemLanguage>(99), "EN"}};
    for (auto [system, lang] : cases) {
        engine::Application::setSystemLanguage(system);
        // The system language is read here, so each change needs a new call before the checks.
        WLocalization::InitLanguage();
        EXPECT_EQ(WLocalization::activeLanguage(), lang) << int(system);
        EXPECT_EQ(WLocalization::Get("hello"), std::string(lang) == "CH" ? "你好" : "Hello");
        EXPECT_EQ(WLocalization::font_main(), std::string(lang) == "CH" ? "Fonts/CJK" : "Fonts/Latin");
    }
}

TEST_F(LocalizationTest, BrokenTableFallsBackToEnglish) {
    UseTable("EN", R"(<r><string name="hello">Hello</string></r>)");
    UseTable("CH", R"(<r><string name="hello">你好</string>)");  // not closed
    engine::Application::setSystemLanguage(SystemLanguage::ChineseSimplified);
    WLocalization::InitLanguage();
    EXPECT_EQ(WLocalization::activeLanguage(), "EN");
    EXPECT_EQ(WLocalization::Get("hello"), "Hello");
    EXPECT_TRUE(core_test::Logged(dataDir(), "Error | Common:Cannot load language CH"));
    // Without any readable table the game goes on, showing keys.
    UseTable("EN", "<r><string name=");
    // The Chinese table is still broken and the system language still Chinese, so both attempts
    // fail. The English entries loaded a moment ago must be gone as well, which leaves the key
    // itself as the answer.
    WLocalization::InitLanguage();
    EXPECT_TRUE(WLocalization::texts().empty());
    EXPECT_EQ(WLocalization::Get("hello"), "hello");
    EXPECT_TRUE(core_test::Logged(dataDir(), "Error | Common:Cannot load language EN"));
}

// Wraps the inner XML in the given number of elements. Each level costs 7 characters, 3 to open
// and 4 to close, which the reserve counts up front. A depth of 2 around "x" gives
// <a><a>x</a></a>.
std::string Nested(int depth, const std::string& inner) {
    std::string xml;
    xml.reserve(size_t(depth) * 7 + inner.size());
    for (int i = 0; i < depth; ++i) xml += "<a>";
    xml += inner;
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

// Tables no translator would write: each is refused with a line that names its file, and the
// game falls back to English instead of crashing at start-up.
TEST_F(LocalizationTest, MalformedTablesAreRefusedByName) {
    // The limit is 100 levels and the string element counts as one: inside 100 wrappers it sits at
    // level 101 and is refused, inside 99 it sits at level 100 and reads. The 60,000-deep cases
    // would exhaust the stack of a reader that recursed without a limit.
    const std::pair<const char*, std::string> cases[] = {
        {"nested 60,000 deep", "<r>" + Nested(60000, "<string name=\"hello\">deep</string>") + "</r>"},
        {"nested one past the limit", Nested(100, "<string name=\"hello\">deep</string>")},
        {"a string nested 60,000 deep in a string",
         "<r><string name=\"hello\">" + Nested(60000, "x") + "</string></r>"},
        {"not closed", "<r><string name=\"hello\">你好</string>"},
        {"empty", ""},
        {"no element", "just text"},
        {"an attribute not closed", "<r><string name=\"hello>x</string></r>"},
        {"bytes that are not text", std::string("\x00\xff\xfe<\x01", 5)},
    };
    UseTable("EN", R"(<r><string name="hello">Hello</string></r>)");
    engine::Application::setSystemLanguage(SystemLanguage::ChineseSimplified);
    for (const auto& [what, xml] : cases) {
        UseTable("CH", xml);
        WLocalization::InitLanguage();
        EXPECT_EQ(WLocalization::activeLanguage(), "EN") << what;
        EXPECT_EQ(WLocalization::Get("hello"), "Hello") << what;
        EXPECT_TRUE(core_test::Logged(dataDir(), "Error | Common:Cannot load language CH: ") &&
                    core_test::Logged(dataDir(), "Languages/CH/strings"))
            << what;
    }
    // At the limit the table still reads.
    UseTable("CH", Nested(99, "<string name=\"hello\">深</string>"));
    WLocalization::InitLanguage();
    EXPECT_EQ(WLocalization::activeLanguage(), "CH");
    EXPECT_EQ(WLocalization::Get("hello"), "深");
}

// Random nestings and sizes up to a few hundred kilobytes: every table either reads, with its
// entry, or is refused with an error that names its file.
TEST_F(LocalizationTest, RandomNestingsReadOrAreRefusedByName) {
    // A fixed seed makes the sequence of tables repeat, so a failing depth can be reached again.
    std::mt19937 random(39);
    for (int i = 0; i < 1000; ++i) {
        // About one table in four may be up to 60,000 deep. The others stay within 150, so that
        // many fall close to the limit on both sides.
        const int depth = std::uniform_int_distribution<int>(0, 3)(random) == 0
                              ? std::uniform_int_distribution<int>(1, 60000)(random)
                              : std::uniform_int_distribution<int>(1, 150)(random);
        const int siblings = std::uniform_int_distribution<int>(1, 20)(random);
        std::string body;
        for (int k = 0; k < siblings; ++k) body += "<string name=\"k" + std::to_string(k) + "\">v</string>";
        UseTable("CH", Nested(depth, body));
        try {
            const WLocalization::Table table = WLocalization::ReadTable("CH");
            // Being read or refused must depend on depth alone: 99 wrappers plus the string
            // element is the deepest that reads, whatever the number of siblings.
            EXPECT_LT(depth, 100);
            EXPECT_EQ(table.size(), size_t(siblings)) << "depth " << depth;
        } catch (const std::exception& e) {
            EXPECT_GE(depth, 100);
            EXPECT_NE(std::string(e.what()).find("Languages/CH/strings"), std::string::npos) << e.what();
        }
    }
}

// Keys the code asks for: the foundation's own, and the lists of the other subsystems under
// tests/fixtures/text-keys (one key a line, "#" starts a comment).
std::set<std::string> KeysTheCodeAsksFor() {
    // A set, so a key named both in the code's own list and in a fixture list is checked once.
    std::set<std::string> keys(TextKeys::All.begin(), TextKeys::All.end());
    for (const auto& entry : fs::directory_iterator(std::string(TAMRIK_FIXTURES_DIR) + "/text-keys")) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty() && line[0] != '#') keys.insert(line);
        }
    }
    return keys;
}

// Collects the argument indexes a text uses, without width or format: "{1} {0:00} {1}" gives 0 and
// 1. Being a set, it ignores order and repetition, so a translation may move or repeat a
// placeholder but not drop or add one.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex item(R"(\{(\d+)(?:[,:][^}]*)?\})");
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

TEST_F(LocalizationTest, ShippedTablesHoldEveryKeyTheCodeAsksFor) {
    const auto en = WLocalization::ReadTable("EN");
    const auto ch = WLocalization::ReadTable("CH");
    const auto keys = KeysTheCodeAsksFor();
    // Guards against key lists that come out nearly empty, which would let the loop below pass
    // without checking much.
    EXPECT_GE(keys.size(), 30u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(en.count(key)) << "EN lacks " << key;
        EXPECT_TRUE(ch.count(key)) << "CH lacks " << key;
    }
    for (const auto& [key, value] : en) {
        // Asserted rather than expected, because the at() on the next line throws for a missing
        // key.
        ASSERT_TRUE(ch.count(key)) << "CH lacks " << key;
        EXPECT_EQ(Placeholders(value), Placeholders(ch.at(key))) << "placeholders of " << key << " differ";
    }
    // The reverse direction: a key left over in Chinese alone is an error too.
    for (const auto& [key, value] : ch) EXPECT_TRUE(en.count(key)) << "EN lacks " << key;
}

// The unit texts come from the table, and the space after the days is part of the "days" entry.
// The leading unit is not padded while the following ones get two digits, and once there are days
// the seconds are dropped.
TEST_F(LocalizationTest, LocalizedTimeText) {
    UseTable("EN", R"(<r><string name="days">d </string><string name="hours">h</string>
        <string name="minutes">m</string><string name="seconds">s</string></r>)");
    WLocalization::InitLanguage();
    EXPECT_EQ(WUtil::GetFormatedTime(TimeSpan(1, 5, 7, 9)), "1d 05h:07m");
    EXPECT_EQ(WUtil::GetFormatedTime(TimeSpan(0, 5, 7, 9)), "5h:07m:09s");
    EXPECT_EQ(WUtil::GetFormatedTime(TimeSpan(0, 0, 17, 9)), "17m:09s");
    EXPECT_EQ(WUtil::GetFormatedTime(TimeSpan(0, 0, 0, 9)), "9s");
}

TEST(WUtilTest, TimeTextLayouts) {
    // One day, one hour, one minute and one second, so each unit shows up as a 1.
    const int d1h1m1s = 86400 + 3600 + 61;
    // Pairs of produced and wanted text. 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence
    // "1:2:5", and the true flag drops the seconds. The DateTime forms use the day of the month as
    // the day count, so 2 January reads "2Days". With a single separator "x", the later fields
    // follow each other with nothing between them.
    const std::tuple<std::string, std::string> cases[] = {
        {WUtil::FormatTime3(3725, false), "1:2:5"},
        {WUtil::FormatTime3(3725, true), "1:2"},
        {WUtil::FormatTime3(125, false), "2:5"},
        {WUtil::FormatTime5(3661, false), "1Hour1Min1Sec"},
        {WUtil::FormatTime7(d1h1m1s, false), "1Day 1Hour 1Minute 1Second "},
        {WUtil::FormatTime9(d1h1m1s, false), "1d:1h:1m"},
        {WUtil::FormatTime9(d1h1m1s, true), "1d:1h:"},
        {WUtil::FormatTime9(3660, false), "1h:1m"},
        {WUtil::FormatTime9(65, false), "1m:5s"},
        {WUtil::FormatTime9(65, true), "1m5s"},
        {WUtil::FormatTime9(5, false), "5"},
        {WUtil::FormatTime4(1, false), "1Second"},
        {WUtil::FormatTime4(2, false), "2Seconds"},
        {WUtil::FormatTime1(2 * 86400 + 3 * 3600, true), "2d3h"},
        {WUtil::FormatTime1(0, true), "0s"},
        {WUtil::FormatTime2(3 * 3600 + 4 * 60 + 5, false), "3H4M5S"},
        {WUtil::FormatTime8(70, false), "1M 10S"},
        {WUtil::FormatTime6(61, false), "1Min 1Sec "},
        {WUtil::FormatTime6(DateTime(2026, 1, 2, 0, 0, 5), false), "2Days 0Hours 0Mins 5Secs"},
        {WUtil::FormatTime4(DateTime(2026, 1, 1, 1, 0, 0), false), "1Day1Hour0Minutes0Seconds"},
        {WUtil::FormatTimeSpan(TimeSpan(1, 0, 3, 4), {"x"}, false), "1x034"},
        {WUtil::GetTimeWithStartingZeroIfLessThan10(7), "07"},
        {WUtil::GetTimeWithStartingZeroIfLessThan10(10), "10"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
    // 90061 is 86400 + 3600 + 60 + 1.
    EXPECT_EQ(WUtil::SecondsToTimeSpan(90061), TimeSpan(1, 1, 1, 1));
}

}  // namespace
