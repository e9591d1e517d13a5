/*
 * Checks the tables and helper functions of WGameSettings: chapters, version numbers, device ids,
 * unlock levels and tutorial data. The settings are static and shared by the whole process, and
 * some tests change them or the random seed base. The fixture therefore resets static state after
 * each test, so that no test depends on the order in which they run. Cases are chosen mostly on
 * both sides of a limit, where an error of one level would show.
 */
#include <gtest/gtest.h>

#include "core/RandomGenerator.h"
#include "engine/Application.h"
#include "level/WGameSettings.h"
#include "engine/StaticState.h"

using tamrik::WBallType;
using tamrik::WGameSettings;

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so changed settings are reset in that
    // case too.
    void TearDown() override { engine::StaticState::ResetAll(); }
};

TEST_F(GameSettingsTest, ChapterOfALevel) {
    // Chapters hold 20 levels each up to level 2700, so 2340 / 20 = 117. Levels 2701 to 4000 form
    // chapter 136. Levels beyond the end stay in that last chapter, and zero or negative levels
    // count as chapter 1.
    const std::pair<int, int> cases[] = {{1, 1},    {20, 1},    {21, 2},    {40, 2},   {41, 3},   {2340, 117},
                                         {2700, 135}, {2701, 136}, {4000, 136}, {5000, 136}, {0, 1}, {-7, 1}};
    for (auto [level, chapter] : cases) EXPECT_EQ(WGameSettings::GetMapPart(level), chapter) << "level " << level;
}

TEST_F(GameSettingsTest, ChapterTableEndsWithTheLongLastChapter) {
    const auto& parts = WGameSettings::mapLevelParts;
    // A leading 0 and then the last level of each of the 136 chapters make 137 entries, so
    // parts[n] is the last level of chapter n. ASSERT stops the test here if the size is wrong,
    // before the fixed indices are read.
    ASSERT_EQ(parts.size(), 137u);
    EXPECT_EQ(parts.front(), 0);
    EXPECT_EQ(parts[117], 2340);
    EXPECT_EQ(parts[135], 2700);
    EXPECT_EQ(parts.back(), 4000);
    // The 0 at the front is in the table only as a lower bound and must not be taken for the end
    // of a chapter.
    EXPECT_FALSE(WGameSettings::isLastLevelInMapPart(0));
    EXPECT_TRUE(WGameSettings::isLastLevelInMapPart(20));
    EXPECT_FALSE(WGameSettings::isLastLevelInMapPart(21));
    EXPECT_TRUE(WGameSettings::isLastLevelInMapPart(4000));
}

TEST_F(GameSettingsTest, VersionNumberWithoutDots) {
    const std::pair<const char*, int> cases[] = {
        {"1.2.10", 1210}, {"1.0.0", 100}, {"2.0b", -1}, {"", -1}, {"..", -1}, {"99999999999", -1}, {"3", 3}};
    // The dots are dropped and the rest is read as one number, so 1.2.10 gives 1210. Letters, text
    // without digits and values too large for an int give -1.
    for (auto [text, number] : cases) EXPECT_EQ(WGameSettings::ParseVersionNo(text), number) << text;
}

TEST_F(GameSettingsTest, DeviceIdCarriesAFreshGuidEachCall) {
    const std::string a = WGameSettings::GetDeviceId();
    const std::string b = WGameSettings::GetDeviceId();
    const std::string prefix = engine::Application::deviceUniqueIdentifier() + "|";
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    ASSERT_EQ(a.rfind(prefix, 0), 0u);
    EXPECT_NE(a, b);
    const std::string guid = a.substr(prefix.size());
    // 32 hex digits and 4 dashes. The length is asserted first because fixed positions in the text
    // are read below.
    ASSERT_EQ(guid.size(), 36u);
    for (size_t i = 0; i < guid.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(guid[i], '-') << a;
        else EXPECT_NE(std::string("0123456789abcdef").find(guid[i]), std::string::npos) << a;
    }
    EXPECT_EQ(guid[14], '4') << "version 4";
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << "RFC 4122 variant";
}

TEST_F(GameSettingsTest, DeviceIdGuidsComeFromTheSharedIdSource) {
    // Headless runs fix the seed base so that their ids repeat; the device id's GUIDs do too.
    auto twoIds = [] {
        // Setting the base again restarts the id sequence, which is why both calls of this lambda
        // must give the same pair.
        tamrik::Random::SetSeedBase(4242);
        std::string one = WGameSettings::GetDeviceId();
        std::string two = WGameSettings::GetDeviceId();
        return std::make_pair(one, two);
    };
    const auto first = twoIds();
    const auto again = twoIds();
    EXPECT_EQ(first, again);
    // Within one seeded run the ids must still differ from each other.
    EXPECT_NE(first.first, first.second);
    // After a restart the first raw id must equal the first GUID without its dashes. Any
    // additional id drawn before it inside GetDeviceId would shift the sequence and break this.
    tamrik::Random::SetSeedBase(4242);
    const std::string hex = tamrik::RandomGenerator::GenerateUniqueID();
    std::string guid = first.first.substr(first.first.find('|') + 1);
    std::erase(guid, '-');
    EXPECT_EQ(guid, hex);
}

TEST_F(GameSettingsTest, MainlandEditionMovesUnlocksAndResetRestoresThem) {
    WGameSettings::SetMainlandEdition();
    EXPECT_TRUE(WGameSettings::isMainland);
    EXPECT_EQ(WGameSettings::BoosterStartBombUnlockLevel, 21);
    EXPECT_EQ(WGameSettings::BoosterStartRocketUnlockLevel, 21);
    // Far above 4000, the last level in the chapter table, so normal play does not reach this
    // unlock.
    EXPECT_EQ(WGameSettings::WeelyVipUnlockLevel, 100000);
    EXPECT_EQ(WGameSettings::openGameFinishAdLevel, 3);
    // Called directly, not through TearDown, so that the restored values can be checked inside the
    // test.
    WGameSettings::ResetStatics();
    EXPECT_FALSE(WGameSettings::isMainland);
    EXPECT_EQ(WGameSettings::BoosterStartBombUnlockLevel, 7);
    EXPECT_EQ(WGameSettings::WeelyVipUnlockLevel, 22);
}

TEST_F(GameSettingsTest, TutorialTables) {
    const auto& entering = WGameSettings::predefinedFirstEnteringBalls;
    // Level 2 opens with 29 balls: 4 4, four runs of 4 5 5 5 4 4, then 4 4 4.
    ASSERT_TRUE(entering.count(2));
    const auto& level2 = entering.at(2).at(0);
    // 2 + 4 * 6 + 3 = 29. Index 2 is the first ball of the first run and index 3 its first purple
    // one.
    ASSERT_EQ(level2.size(), 29u);
    EXPECT_EQ(level2[2], WBallType::yellow);
    EXPECT_EQ(level2[3], WBallType::purple);
    EXPECT_EQ(level2[28], WBallType::yellow);
    EXPECT_EQ(entering.at(3).at(0).back(), WBallType::ball_dragonFly);
    EXPECT_EQ(entering.at(17).at(0)[19], WBallType::skull_ball);
    EXPECT_EQ(entering.size(), 12u);
    EXPECT_FALSE(WGameSettings::predefinedFirstShooterBalls.count(51));
    EXPECT_EQ(WGameSettings::predefinedFirstShooterBalls.at(2).size(), 3u);

    // The keys are texts, and a smaller gap pays more: 10020 points for "1.5" against 100 for
    // "10".
    EXPECT_EQ(WGameSettings::gapValuesAndSize.at("1.5"), 10020);
    EXPECT_EQ(WGameSettings::gapValuesAndSize.at("10"), 100);
    EXPECT_EQ(WGameSettings::tutorialLevels.at(9).size(), 2u);
    EXPECT_EQ(WGameSettings::tutorialLevels.at(83).front(), "tutorial_shooterswap");

    ASSERT_EQ(WGameSettings::strikeBonus.size(), 3u);
    EXPECT_EQ(WGameSettings::strikeBonus[2].count, 15);
    EXPECT_EQ(WGameSettings::strikeBonus[2].bonusPoints, 5000);
    EXPECT_EQ(WGameSettings::strikeBonus[2].label, "incredible");
    EXPECT_EQ(WGameSettings::FakePlayerNames.size(), 60u);
}

TEST_F(GameSettingsTest, ItemsUnlockWithTheHighestWonLevel) {
    using tamrik::InventoryItemType;
    struct Case {
        InventoryItemType item;
        int level;
        bool locked;
    };
    const Case cases[] = {
        {InventoryItemType::ZorbelBall, 8, true},     {InventoryItemType::ZorbelBall, 9, false},
        {InventoryItemType::ZorbelFire, 18, true},    {InventoryItemType::ZorbelFire, 19, false},
        {InventoryItemType::ZorbelTwister, 28, true}, {InventoryItemType::ZorbelTwister, 29, false},
        {InventoryItemType::StartBomb, 6, true},      {InventoryItemType::StartBomb, 7, false},
        {InventoryItemType::StartRocket, 6, true},    {InventoryItemType::StartRocket, 7, false},
        {InventoryItemType::Coins, 0, false},         {InventoryItemType::Life, -3, false},
    };
    // An item is locked while the level is below its unlock level: ZorbelBall is locked at 8 and
    // open at 9. Coins and Life have no such level and stay open even at 0 or -3.
    for (const auto& c : cases) EXPECT_EQ(WGameSettings::IsItemLocked(c.item, c.level), c.locked) << int(c.item) << "@" << c.level;
    // The same call must now follow the moved limit: StartBomb opened at 7 before and opens at 21
    // here. The edition is left switched on, and TearDown resets it.
    WGameSettings::SetMainlandEdition();
    EXPECT_TRUE(WGameSettings::IsItemLocked(InventoryItemType::StartBomb, 20));
    EXPECT_FALSE(WGameSettings::IsItemLocked(InventoryItemType::StartBomb, 21));
    EXPECT_TRUE(WGameSettings::IsItemLocked(InventoryItemType::StartRocket, 20));
}

TEST_F(GameSettingsTest, DefaultNames) {
    EXPECT_EQ(WGameSettings::GetDefaultName(true), "Player");
    EXPECT_EQ(WGameSettings::GetDefaultName(false), "Zorbler");
}

}  // namespace
