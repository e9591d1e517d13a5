// The game's command line: every option's accepted values and the values it refuses, each
// refusal with a message that names the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace {

// Holds the outcome of one parse: the verdict, the refusal message and the options, so a test can
// check any of them after the call.
struct Parsed {
    bool ok = false;
    std::string error;
    engine::RunOptions options;
};

// Runs the parser on the words a user would type. The program name goes in front because argv[0]
// is not an option. maxLevel is set before the parse, as it is the upper bound that --level is
// held to: with 2340, level 2340 passes and 2341 is refused.
Parsed Parse(std::vector<std::string> args, int maxLevel = 2340) {
    args.insert(args.begin(), "tamrik");
    // The pointers are taken only after the insert above, which moves the strings and would leave
    // earlier pointers dangling. They point into args, so args must stay unchanged until the parse
    // returns. There is no closing null pointer; the count passed alone marks the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.options.maxLevel = maxLevel;
    p.ok = engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(CommandLineTest, AcceptedValuesLandInTheOptions) {
    // The seed is the largest unsigned 64-bit number, 2^64 - 1, which a signed or floating-point
    // reading would not keep exactly. The level is the highest that Parse allows by default.
    auto p = Parse({"--headless", "--frames", "120", "--seconds", "2.5", "--level", "2340", "--screenshot", "a.png",
                    "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--size", "1280x720", "--frame-time",
                    "0.02", "--clock", "2026-01-05T10:00:00Z", "--lang", "ch"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.config.headless);
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_DOUBLE_EQ(p.options.seconds, 2.5);
    EXPECT_EQ(p.options.level, 2340);
    EXPECT_EQ(p.options.screenshot, "a.png");
    EXPECT_EQ(p.options.config.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.config.seed, 18446744073709551615ull);
    EXPECT_EQ(p.options.config.width, 1280);
    EXPECT_EQ(p.options.config.height, 720);
    // The option is given in seconds and kept in microseconds: 0.02 * 1000000 = 20000.
    EXPECT_EQ(p.options.config.frameMicros, 20000);
    EXPECT_EQ(p.options.config.clockIso, "2026-01-05T10:00:00Z");
    // The language was given in lower case and is kept in capitals.
    EXPECT_EQ(p.options.config.language, "CH");

    // Bounds are inclusive: 0 frames, 86400 seconds, a 0.001 second frame (1000 microseconds) and
    // sides of 16 and 8192 all pass. A capital X also parts width from height.
    auto edges = Parse({"--frames", "0", "--seconds", "86400", "--frame-time", "0.001", "--size", "16X8192", "--seed", "0"});
    ASSERT_TRUE(edges.ok) << edges.error;
    EXPECT_EQ(edges.options.frames, 0);
    EXPECT_EQ(edges.options.config.frameMicros, 1000);
    EXPECT_EQ(edges.options.config.height, 8192);
    EXPECT_FALSE(edges.options.config.headless);

    auto help = Parse({"--help"});
    EXPECT_TRUE(help.ok && help.options.help);
}

TEST(CommandLineTest, MalformedOrOutOfBoundsValuesAreRefusedNamingTheOption) {
    // Each message is a fragment to be found in the error. The first row for an option often
    // spells out the range, and later rows only check that the refusal names the same option. Some
    // values fail by form (12x), others by one step past a bound (15 or 8193 for a side), and some
    // dates look right but don't exist, such as 29 February 2025.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frames", "99999999999"}, "--frames needs a whole number from 0 to 10000000"},
        {{"--frames", "10000001"}, "--frames needs"},
        {{"--frames", "-1"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--frames", " 12"}, "--frames needs"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds from 0 to 86400"},
        {{"--seconds", "1e308"}, "--seconds needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--seconds", "-0.5"}, "--seconds needs"},
        {{"--frame-time", "nan"}, "--frame-time needs seconds from 0.001 to 1"},
        {{"--frame-time", "1e-9"}, "--frame-time needs"},
        {{"--frame-time", "0"}, "--frame-time needs"},
        {{"--frame-time", "1.5"}, "--frame-time needs"},
        {{"--frame-time", "-inf"}, "--frame-time needs"},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-3"}, "--seed needs"},
        {{"--seed", "12a"}, "--seed needs"},
        {{"--size", "720x1280junk"}, "--size needs WxH, each side from 16 to 8192"},
        {{"--size", "99999x99999"}, "--size needs"},
        {{"--size", "8193x100"}, "--size needs"},
        {{"--size", "15x100"}, "--size needs"},
        {{"--size", "720"}, "--size needs"},
        {{"--size", "x720"}, "--size needs"},
        {{"--size", "+720x1280"}, "--size needs"},
        {{"--size", "720x-1280"}, "--size needs"},
        {{"--level", "0"}, "--level takes a level number from 1 to 2340"},
        {{"--level", "2341"}, "--level takes"},
        {{"--level", "7abc"}, "--level takes"},
        {{"--level", ""}, "--level takes"},
        {{"--level=7"}, "write --level and its value as two words"},
        {{"--seconds=3"}, "write --seconds and its value"},
        {{"--lang", "XX"}, "--lang takes EN or CH"},
        {{"--lang", ""}, "--lang takes"},
        {{"--clock", "yesterday"}, "--clock needs an ISO time"},
        {{"--clock", "2026-02-30T10:00:00Z"}, "--clock needs an ISO time"},
        {{"--clock", "2026-04-31T10:00:00Z"}, "--clock needs an ISO time"},
        {{"--clock", "2025-02-29T10:00:00Z"}, "--clock needs an ISO time"},
        {{"--clock", "2026-01-05T-1:00:00Z"}, "--clock needs an ISO time"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--level"}, "option --level needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"7"}, "unknown option 7"},
    };
    for (const auto& c : cases) {
        const auto p = Parse(c.args);
        // The words are joined only to show in a failure which row of the table went wrong.
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_FALSE(p.ok) << shown;
        EXPECT_NE(p.error.find(c.message), std::string::npos) << shown << "-> " << p.error;
    }
}

TEST(CommandLineTest, TheHelpListsEachOptionOnce) {
    const std::string help = engine::CommandLineHelp();
    for (const char* option : {"--headless", "--frames", "--seconds", "--level", "--screenshot", "--data-dir", "--seed",
                               "--size", "--frame-time", "--clock", "--lang", "--help"}) {
        // The spaces on both sides make this match a whole entry at its indent, not a mention
        // inside another option's description or the start of a longer name.
        const std::string word = std::string("  ") + option + " ";
        const size_t first = help.find(word);
        EXPECT_NE(first, std::string::npos) << option;
        // The search resumes one character past the first match, so it can only find another one.
        // If there was no first match, npos + 1 wraps to 0 and this search finds nothing either,
        // so only the check above fails.
        EXPECT_EQ(help.find(word, first + 1), std::string::npos) << option << " is listed twice";
    }
}

TEST(CommandLineTest, StrictNumberReaders) {
    long long n = 0;
    double d = 0;
    EXPECT_TRUE(engine::ParseWholeNumber("42", 0, 100, n));
    EXPECT_EQ(n, 42);
    // Here 101 is one past the upper bound, 1e3 is refused although its value is whole, and the
    // last value is too large for a long long.
    for (const char* bad : {"", "1abc", "3 1", "1e3", "101", "-1", "99999999999999999999"})
        EXPECT_FALSE(engine::ParseWholeNumber(bad, 0, 100, n)) << bad;
    EXPECT_TRUE(engine::ParseFiniteNumber("1e-3", 0, 1, d));
    // An exponent is fine for this reader, but the words nan and inf are not, nor is a trailing
    // unit; 2 is a good number outside the range 0 to 1.
    for (const char* bad : {"", "nan", "inf", "0.5s", "2"}) EXPECT_FALSE(engine::ParseFiniteNumber(bad, 0, 1, d)) << bad;
}

}  // namespace
