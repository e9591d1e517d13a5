// The level runner's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRun.h"

namespace {

// Checks how the level runner turns its command line into a level range and options, with no
// engine started. Parse builds an argv as a program would receive it, and the two tests read back
// either the accepted values or the reason given for a refusal.
bool Parse(std::vector<std::string> args, tamrik::LevelRunArgs& out, std::string& error) {
    args.insert(args.begin(), "level-runner");
    // These pointers lead into the strings of args, so the program name has to be inserted first;
    // a later insertion could move the strings.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // One result object serves several calls, so it is emptied here and no option carries over
    // from the call before.
    out = tamrik::LevelRunArgs{};
    return tamrik::ParseLevelRunArgs(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(LevelRunArgsTest, LevelsAndOptions) {
    tamrik::LevelRunArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"5"}, a, error)) << error;
    // A single number is both ends of the range.
    EXPECT_EQ(a.first, 5);
    EXPECT_EQ(a.last, 5);
    EXPECT_TRUE(a.options.scriptedPlayer);
    ASSERT_TRUE(Parse({"1", "2340", "--no-player", "--accept-rewinds", "3"}, a, error)) << error;
    EXPECT_EQ(a.first, 1);
    EXPECT_EQ(a.last, 2340);
    EXPECT_FALSE(a.options.scriptedPlayer);
    EXPECT_EQ(a.options.acceptRewinds, 3);
    ASSERT_TRUE(Parse({"--help"}, a, error));
    EXPECT_TRUE(a.help);
}

TEST(LevelRunArgsTest, AnythingElseIsRefusedWithAReason) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"1abc"}, "a level is a whole number from 1 to 2340, not \"1abc\""},
        {{"0"}, "a level is a whole number"},
        {{"2341"}, "a level is a whole number"},
        {{"1", "x"}, "not \"x\""},
        {{"3", "1"}, "the last level 1 comes before the first 3"},
        {{"1", "2", "3"}, "unexpected argument 3"},
        {{"1", "--accept-rewinds", "x"}, "--accept-rewinds needs a whole number from 0 to 1000, not \"x\""},
        {{"1", "--accept-rewinds", "-1"}, "--accept-rewinds needs a whole number"},
        {{"1", "--accept-rewinds"}, "--accept-rewinds needs a count"},
        {{"1", "--players"}, "unknown option --players"},
        {{}, "no level given"},
    };
    for (const auto& c : cases) {
        tamrik::LevelRunArgs a;
        std::string error;
        std::string shown;
        for (const auto& s : c.args) shown += s + " ";
        EXPECT_FALSE(Parse(c.args, a, error)) << shown;
        // Each message is matched as a fragment, so a case may name just the part that matters,
        // such as the quoted argument.
        EXPECT_NE(error.find(c.message), std::string::npos) << shown << "-> " << error;
    }
}

}  // namespace
