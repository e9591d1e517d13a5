// The bad-word filter: look-alike spellings, the other lists and the whitelist, language
// codes, lists that come with data (escaped, compiled under limits), and which list file wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineTest.h"
#include "backend/BadWordController.h"
#include "backend/BadWordFilter.h"
#include "backend/Command.h"
#include "backend/LengthPrefixed.h"
#include "backend/SafePattern.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"

using namespace tamrik;

namespace {

// Loads small word lists into the shared filter and checks which texts it accepts. Node builds the
// entry of one language, Load hands a map of such entries to LoadData, and Valid asks for a
// verdict, in English unless told otherwise. Record and WriteDownloaded serve the other path,
// where BadWordController::Init chooses between the built-in list and a badwords.dat file in the
// persistent data folder. The lists and the current version are static state, so they have to be
// reset between tests and between simulated starts.
nlohmann::json Node(std::vector<std::string> words, std::vector<std::string> sentences = {},
                    std::vector<std::string> regexes = {}, std::vector<std::string> whitelist = {}) {
    return {{"justWord", words}, {"wholeSentence", sentences}, {"regex", regexes}, {"whitelist", whitelist}};
}

class BadWordFilterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops the lists an earlier test installed in the shared filter; the test that expects
        // HasLists() to be false at its start depends on this.
        engine::StaticState::ResetAll();
        LogManager::SetLogToConsole(true);
    }
    bool Load(const nlohmann::json& lists) { return filter().LoadData(lists.dump()); }
    BadWordFilter& filter() { return BadWordFilter::GetFilter(); }
    bool Valid(const std::string& word, const std::string& language = "en") {
        return filter().IsWordValid(word, language);
    }
    // Packs the lists the way a downloaded file holds them: a protobuf record with the version and
    // the JSON as text, behind a length prefix.
    static std::string Record(int version, const nlohmann::json& lists) {
        pb::RemoteConfigData record;
        record.set_version(version);
        record.set_jsondata(lists.dump());
        return LengthPrefixed::Write(record);
    }
    void WriteDownloaded(const std::string& bytes) {
        // Binary mode matters because the record holds raw length bytes; text mode on Windows
        // would expand each 0x0A byte into two.
        std::ofstream out(std::filesystem::path(engine::Application::persistentDataPath()) / "badwords.dat",
                          std::ios::binary);
        out << bytes;
    }
};

TEST_F(BadWordFilterTest, LookAlikeSpellingsOfAListedWordAreRefusedWithinTwoExtraCharacters) {
    ASSERT_TRUE(Load({{"en", Node({"cat", "fun"})}, {"dflt", Node({})}}));
    struct Case {
        const char* word;
        bool valid;
    } cases[] = {
        {"cat", false},    {"kat", false},    {"ca7s", false},     {"catsss", true},  {"c.a.t", false},
        {"C-A_T!", false}, {"(at", true},     {"qat", true},      {"cats", false},   {"catss", true},
        {"phvn", false},   {"fvn", false},    {"dog", true},       {"scat", true},    {"my kat", false},
        {"c:a:t", true},   {"c?at", true},    {"zorbler", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Valid(c.word), c.valid) << c.word;
}

TEST_F(BadWordFilterTest, WholeSentencesRegexesAndTheWhitelist) {
    // "dumbo" is "dumb" plus one character and would be refused like "dumbx" if the whitelist did
    // not hold it. The sentence "shut up" is found inside longer text with or without its spaces.
    // In the regexes, \b lets "bossy" pass, and ^ refuses "xxxa" but not "axxx".
    ASSERT_TRUE(Load({{"en", Node({"dumb"}, {"shut up"}, {"\\bboss\\b", "^ *x{3}"}, {"dumbo"})}, {"dflt", Node({})}}));
    struct Case {
        const char* word;
        bool valid;
    } cases[] = {
        {"dumb", false},          {"dumbo", true},       {"dumbx", false},   {"pleaseshutupnow", false},
        {"please shut up", false}, {"boss", false},  {"big boss", true},  {"bossy", true},    {"xxxa", false},
        {"axxx", true},           {"Dumbo Dumb", true},  // the whitelist entry anywhere rescues the whole text
    };
    for (const Case& c : cases) EXPECT_EQ(Valid(c.word), c.valid) << c.word;
}

TEST_F(BadWordFilterTest, LanguageCodesPickTheirListsAndTheDefaultListsApplyToAll) {
    ASSERT_TRUE(Load({{"en", Node({"bad"})},
                      {"pt", Node({"ruim"})},
                      {"tr", Node({}, {}, {}, {"okay"})},
                      {"dflt", Node({"nasty"}, {}, {}, {"nastyboy"})}}));
    // Case and region are ignored in the code, so "Pt-BR" finds the "pt" lists.
    EXPECT_FALSE(Valid("ruim", "Pt-BR"));
    EXPECT_FALSE(Valid("ruim", "pt"));
    EXPECT_TRUE(Valid("ruim", "en"));
    EXPECT_FALSE(Valid("nasty", "en"));      // the default lists after the language's own
    EXPECT_TRUE(Valid("nastyboy", "en"));    // rescued by the default whitelist
    EXPECT_FALSE(Valid("nasty", "RU"));      // "ru" and "ja" are the default lists
    EXPECT_FALSE(Valid("nasty", "ja"));
    EXPECT_FALSE(Valid("nasty", "fr"));      // a language without lists still gets the default ones
    EXPECT_TRUE(Valid("nasty", "zh"));       // a code without an entry accepts every word
    EXPECT_TRUE(Valid("bad", "zh"));
}

// Read as patterns, "k[" would be an unclosed set that does not compile, and "a{2}" would match
// "aa" instead of its own text. Escaping makes each entry match itself.
TEST_F(BadWordFilterTest, ListEntriesAreNeverReadAsPatternSyntax) {
    ASSERT_TRUE(Load({{"en", Node({"x?y", "k[", "a{2}", "\\"})}, {"dflt", Node({})}}));
    EXPECT_FALSE(Valid("x?y"));
    EXPECT_TRUE(Valid("y"));      // "x?" would make the x optional
    EXPECT_FALSE(Valid("k["));
    EXPECT_TRUE(Valid("kk"));
    EXPECT_FALSE(Valid("a{2}"));
    EXPECT_TRUE(Valid("aa"));
    EXPECT_FALSE(Valid("\\"));
    EXPECT_EQ(BadWordFilter::LookAlikePattern("x?y"), "^x\\?y");
    EXPECT_EQ(BadWordFilter::LookAlikePattern("c at"), "^(?:[c (]|[k])[a @][t 7]");
}

TEST_F(BadWordFilterTest, AListPatternThatDoesNotCompileIsDroppedAndTheRestStillWork) {
    // One pattern has an unclosed group and one a reversed range. The good one stands last, so
    // "grimly" being refused shows that loading goes on past the failures.
    ASSERT_TRUE(Load({{"en", Node({"mean"}, {}, {"(unclosed", "[z-a]", "\\bgrim"})}, {"dflt", Node({})}}));
    EXPECT_TRUE(m_log->Contains("(unclosed"));
    EXPECT_FALSE(Valid("mean"));
    EXPECT_FALSE(Valid("grimly"));
    // A dropped pattern is not turned into a plain word either.
    EXPECT_TRUE(Valid("unclosed"));
}

// Running out of budget counts as a refusal, not as "no match", so a costly text cannot slip
// through. The y after the z keeps the needed letter present, so an engine cannot give up early
// just because it is missing.
TEST_F(BadWordFilterTest, APatternThatBacktracksBadlyIsStoppedAndTheWordRefused) {
    ASSERT_TRUE(Load({{"en", Node({}, {}, {"(x+x+)+y"})}, {"dflt", Node({})}}));
    // Forty x's before the mismatch would take an unbounded engine 2^40 steps.
    EXPECT_FALSE(Valid(std::string(40, 'x') + "zy"));
    EXPECT_TRUE(m_log->Contains("ran over its budget"));
    EXPECT_FALSE(Valid("xxy"));  // a real match is still found
    EXPECT_TRUE(Valid("zorbler"));
}

TEST_F(BadWordFilterTest, SafePatternReportsCompileErrorsAndRefusesOversizedInput) {
    std::string error;
    EXPECT_EQ(SafePattern::Compile("(", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // One byte over the limit fails to compile even though a run of plain letters is a valid
    // pattern.
    EXPECT_EQ(SafePattern::Compile(std::string(SafePattern::kMaxPatternBytes + 1, 'a'), &error), nullptr);
    auto pattern = SafePattern::Compile("b");
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->Search("abc"), SafePattern::Result::Match);
    EXPECT_EQ(pattern->Search("\xff\xfe a"), SafePattern::Result::NoMatch);  // invalid UTF-8 never matches
    // Every byte is a "b", so a search would match at once; TooComplex shows that the length is
    // checked before searching.
    EXPECT_EQ(pattern->Search(std::string(SafePattern::kMaxSubjectBytes + 1, 'b')), SafePattern::Result::TooComplex);
}

TEST_F(BadWordFilterTest, OverlongWordsAreRefused) {
    ASSERT_TRUE(Load({{"en", Node({"cat"})}, {"dflt", Node({})}}));
    // The limit is inclusive. The letter q is on no list here, so only the length explains the
    // refusal of the longer word.
    EXPECT_TRUE(Valid(std::string(BadWordFilter::kMaxWordBytes, 'q')));
    EXPECT_FALSE(Valid(std::string(BadWordFilter::kMaxWordBytes + 1, 'q')));
}

TEST_F(BadWordFilterTest, UnreadableListsKeepTheInstalledOnes) {
    ASSERT_TRUE(Load({{"en", Node({"cat"})}, {"dflt", Node({})}}));
    // Text that is not JSON, an array at the top, a number among the words, and an entry that is
    // not an object. The old lists may be replaced only once the new ones have been read
    // completely, otherwise "kat" would pass after one of these.
    for (const char* bad : {"not json", "[1, 2]", R"({"en": {"justWord": [1]}})", R"({"en": 5})"})
        EXPECT_FALSE(filter().LoadData(bad)) << bad;
    EXPECT_TRUE(m_log->Contains("There is an error loading bad word filter data! "));
    EXPECT_FALSE(Valid("kat"));
}

TEST_F(BadWordFilterTest, WithoutListsOrWithoutDefaultListsWordsPassAndTheGapIsLogged) {
    EXPECT_FALSE(BadWordFilter::HasLists());
    // With no lists at all words are accepted rather than refused, so the log line is the only
    // sign of the gap.
    EXPECT_TRUE(Valid("cat"));
    EXPECT_TRUE(m_log->Contains("No bad-word lists are loaded"));
    ASSERT_TRUE(Load({{"en", Node({"cat"})}}));
    EXPECT_FALSE(Valid("kat"));
    EXPECT_TRUE(Valid("dog"));
    // "ru" uses the default lists, which are absent here, so even a word on the "en" list passes.
    EXPECT_TRUE(Valid("kat", "ru"));
    EXPECT_TRUE(m_log->Contains("no \"dflt\" entry"));
}

// Validity and masking judge differently. "idi0t" makes a message invalid as a look-alike, yet
// masking leaves it alone because it is not the exact word. In "b4d" only the letters become
// stars, giving "*4*". Each word is written back with a space after it, hence the one at the end
// of the result.
TEST_F(BadWordFilterTest, MessagesAndMaskingTestEveryPart) {
    ASSERT_TRUE(Load({{"en", Node({"idiot", "b4d"})}, {"dflt", Node({})}}));
    EXPECT_FALSE(filter().IsMessageValid("hello idi0t", "en"));
    EXPECT_TRUE(filter().IsMessageValid("hello friend", "en"));
    // Masking takes exact words only; digits stay.
    EXPECT_EQ(filter().ReplaceWordsWithCharacters("you idiot b4d idi0t", "en"), "you ***** *4* idi0t ");
}

TEST_F(BadWordFilterTest, TheBuiltInListIsLoadedAndADownloadedOneWinsOnlyWithAGreaterVersion) {
    BadWordController::Init();
    EXPECT_EQ(BadWordController::currentVersion, 21);
    EXPECT_TRUE(m_log->Contains("There is no downloaded bad word list!"));
    EXPECT_FALSE(Valid("idi0t"));
    EXPECT_TRUE(Valid("zorbler"));

    // The built-in list accepts "zorbler", so a refusal of that word shows that the downloaded
    // list is the one in use.
    const nlohmann::json newer = {{"en", Node({"zorbler"})}, {"dflt", Node({})}};
    // The downloaded version has to be strictly greater than 21. The broken record is given with
    // its length of 11, since its leading zero bytes would otherwise end the string at once. The
    // record with version 30 shows that a greater number alone is not enough: its lists fail to
    // load and the version stays 21.
    struct Case {
        std::string file;
        int version;
        bool zorblerValid;
    } cases[] = {
        {Record(22, newer), 22, false},
        {Record(21, newer), 21, true},
        {Record(5, newer), 21, true},
        {std::string("\x00\x00\x10\x00garbage", 11), 21, true},       // a length past the file's end
        {Record(30, nlohmann::json::array()), 21, true},  // lists that do not load
    };
    for (const Case& c : cases) {
        // Each row is a start of its own; without the reset, version 22 and its lists from the
        // first row would still be in place for the next ones.
        engine::StaticState::ResetAll();
        WriteDownloaded(c.file);
        BadWordController::Init();
        EXPECT_EQ(BadWordController::currentVersion, c.version) << c.version;
        EXPECT_EQ(Valid("zorbler"), c.zorblerValid) << c.version;
        // In the first row the download replaces the built-in list as a whole, so "idiot" is only
        // required to be refused in the rows where "zorbler" passes.
        EXPECT_FALSE(Valid("idiot") && c.zorblerValid) << "the built-in list stays in use";
    }
}

TEST_F(BadWordFilterTest, TheShippedListIsTheWordListSourceAsTheBuildWritesIt) {
    std::ifstream in(std::string(TAMRIK_SOURCE_DIR) + "/tools/word-lists/badwords.json");
    // With exceptions switched off, a missing or broken file gives a discarded value, which the
    // next line reports as a plain test failure.
    const nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(source.is_object());
    const auto bytes = engine::Resources::TryLoadText(BadWordController::BadWordListResource);
    ASSERT_TRUE(bytes.has_value());
    const auto record = BadWordController::ReadRecord(*bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, source["version"].get<int>());
    // Both sides are compared as parsed JSON, so spacing and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(record->jsonData), source["lists"]);
    EXPECT_TRUE(filter().LoadData(record->jsonData));
}

// With nothing built in, the version to beat is 20: a record with 20 is ignored and leaves the
// filter without lists, while 21 is taken.
TEST_F(BadWordFilterTest, WithAnEmptyBuiltInListADownloadedOneNeedsAVersionAbove20) {
    engine::Resources::SetOverride(BadWordController::BadWordListResource, std::string());
    const nlohmann::json lists = {{"en", Node({"zorbler"})}, {"dflt", Node({})}};
    WriteDownloaded(Record(20, lists));
    BadWordController::Init();
    EXPECT_FALSE(BadWordFilter::HasLists());
    engine::StaticState::ResetAll();
    engine::Resources::SetOverride(BadWordController::BadWordListResource, std::string());
    WriteDownloaded(Record(21, lists));
    BadWordController::Init();
    EXPECT_EQ(BadWordController::currentVersion, 21);
    EXPECT_FALSE(Valid("zorbler"));
}

}  // namespace
