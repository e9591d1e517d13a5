// The treasure chest tables kept on the device: round trip, the version and window rules,
// unreadable text, reward names, and the league tiers' rows; the treasure record's stages.
#include <stdexcept>

#include "engine/SettingsStore.h"
#include "meta/MetaTestFixture.h"
#include "meta/chests/TreasureChestsData.h"
#include "meta/chests/TreasureEvent.h"

using namespace tamrik;
using meta_test::MetaTest;

namespace {

// Drives the chest record's code from two sides: text arriving from outside, and the copy kept on
// the device. Record builds a sample, ToJson turns it into text, SetTresureChestsData decides
// whether that text may replace the stored copy, and GetTCDataFromDevice reads the outcome back.
// The tests on this fixture share the device store, so a case that depends on what is stored
// writes it first. The two plain tests at the end need no store: they check the reward names, the
// league tables and the stage arithmetic of a treasure record.
class TreasureChestsDataTest : public MetaTest {
protected:
    // The two chests carry reward lists of different lengths, two items and one, so a round trip
    // that mixed up or merged the nested lists would show.
    static TCData Record(int version, DateTime beginning, DateTime end) {
        TCData d;
        d.workingData = {version, beginning, end, 1.5f};
        d.chests.push_back({3, {{TCRewarType::shockwave, 2}, {TCRewarType::infinity_lives, 24}}});
        d.chests.push_back({7, {{TCRewarType::potion, 1}}});
        return d;
    }
    // A fixed moment, passed in as an argument. The windows are built around it with AddDays, so
    // the results don't depend on the day of the run.
    const DateTime now{2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(TreasureChestsDataTest, ARecordRoundTripsThroughTheDevice) {
    // An empty store answers with no record rather than a default one. Version 0 would otherwise
    // look like real data.
    EXPECT_FALSE(WTresureChestsData::GetTCDataFromDevice().has_value());
    const TCData d = Record(4, now.AddDays(-1), now.AddDays(1));
    WTresureChestsData::SetTCDataOnDevice(d);
    const std::optional<TCData> back = WTresureChestsData::GetTCDataFromDevice();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->workingData.version, 4);
    EXPECT_EQ(back->workingData.beginning, d.workingData.beginning);
    EXPECT_EQ(back->workingData.end, d.workingData.end);
    EXPECT_FLOAT_EQ(back->workingData.time, 1.5f);
    ASSERT_EQ(back->chests.size(), 2u);
    EXPECT_EQ(back->chests[0].levelsPassRequired, 3);
    EXPECT_EQ(back->chests[0].rewardItems, d.chests[0].rewardItems);
    EXPECT_EQ(back->chests[1].rewardItems, d.chests[1].rewardItems);
}

TEST_F(TreasureChestsDataTest, OnlyANewerVersionWhoseWindowHoldsNowReplacesTheStoredOne) {
    struct Case {
        const char* name;
        int version;
        double fromDays, toDays;
        bool stored;
    };
    // Versions compare by absolute value and must be strictly greater than the stored 5. So -5
    // counts as 5 and is refused, while -6 counts as 6 and is taken. Both ends of the window
    // belong to it: the last row ends exactly at now and still passes.
    const Case cases[] = {
        {"same version", 5, -1, 1, false},
        {"older version", 3, -1, 1, false},
        {"older, negative", -5, -1, 1, false},
        {"newer but over", 6, -3, -1, false},
        {"newer but not begun", 6, 1, 3, false},
        {"newer by absolute value", -6, -1, 1, true},
        {"newer, window ends now", 7, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored afresh for each row, because a row that is accepted leaves its own version behind
        // for the next comparison.
        WTresureChestsData::SetTCDataOnDevice(Record(5, now.AddDays(-10), now.AddDays(10)));
        const std::string text = WTresureChestsData::ToJson(Record(c.version, now.AddDays(c.fromDays), now.AddDays(c.toDays)));
        EXPECT_EQ(WTresureChestsData::SetTresureChestsData(text, now), c.stored);
        // An accepted version is kept with its sign: after the -6 row the device holds -6, not 6.
        EXPECT_EQ(WTresureChestsData::GetTCDataFromDevice()->workingData.version, c.stored ? c.version : 5);
    }
    // Nothing stored yet: any version in its window is taken.
    engine::SettingsStore::DeleteKey(WTresureChestsData::kKey);
    EXPECT_TRUE(WTresureChestsData::SetTresureChestsData(WTresureChestsData::ToJson(Record(0, now, now)), now));
}

TEST_F(TreasureChestsDataTest, UnreadableTextChangesNothingAndIsLogged) {
    WTresureChestsData::SetTCDataOnDevice(Record(5, now.AddDays(-10), now.AddDays(10)));
    // Four ways to fail: broken JSON, an array where an object belongs, a version that is no
    // number, and dates that do not parse. The last has version 9, so its number alone would have
    // won over 5.
    for (const char* text : {"{", "[]", "{\"workingData\":{\"version\":\"x\"}}",
                             "{\"workingData\":{\"version\":9,\"beginning\":\"soon\",\"end\":\"later\"}}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WTresureChestsData::SetTresureChestsData(text, now));
        EXPECT_EQ(WTresureChestsData::GetTCDataFromDevice()->workingData.version, 5);
    }
    EXPECT_EQ(CountLog("SetTresureChestsData string tcDataString ne valja"), 4);
    // "null" reads as no record: ignored without a complaint.
    EXPECT_FALSE(WTresureChestsData::SetTresureChestsData("null", now));
    EXPECT_EQ(CountLog("SetTresureChestsData string tcDataString ne valja"), 4);
    // A stored record that does not read is none, and a newer one may replace it.
    WTresureChestsData::SetTCDataOnDevice(std::string("garbage"));
    EXPECT_FALSE(WTresureChestsData::GetTCDataFromDevice().has_value());
    // Version 1 would lose to the 5 stored earlier; it is taken because the garbage has
    // overwritten that record.
    EXPECT_TRUE(WTresureChestsData::SetTresureChestsData(WTresureChestsData::ToJson(Record(1, now, now)), now));
}

TEST(TreasureChestTables, RewardNamesTiersAndRows) {
    struct Case {
        const char* name;
        TCRewarType type;
    };
    // The text name and the enumerator differ for one reward: "magic_potion" gives potion, while
    // "potion" is unknown. Unknown and empty names give none instead of throwing.
    for (const Case& c : {Case{"superstorm", TCRewarType::superstorm}, Case{"thunderbolt", TCRewarType::thunderbolt},
                          Case{"shockwave", TCRewarType::shockwave}, Case{"magic_potion", TCRewarType::potion},
                          Case{"potion", TCRewarType::none}, Case{"infinity_lives", TCRewarType::infinity_lives},
                          Case{"", TCRewarType::none}})
        EXPECT_EQ(WTresureChestsData::GetRewardItemType(c.name), c.type) << c.name;
    // Types may come as names too.
    const auto read = WTresureChestsData::FromJson(
        R"({"workingData":{"version":1,"beginning":"2026-01-01T00:00:00Z","end":"2026-02-01T00:00:00Z","time":0},)"
        R"("chests":[{"levelsPassRequired":2,"rewardItems":[{"type":"magic_potion","amount":3},{"type":32,"amount":1}]}]})");
    ASSERT_TRUE(read.has_value());
    // Both spellings meet in one list: the name "magic_potion" and the number 32, which reads as
    // infinity_lives.
    EXPECT_EQ(read->chests[0].rewardItems,
              (std::vector<TCRewardItem>{{TCRewarType::potion, 3}, {TCRewarType::infinity_lives, 1}}));

    // Types and amounts are paired by position, so one type with two amounts is rejected.
    EXPECT_THROW(LeagueTierRewards::MakeRewardItems({TCRewarType::shockwave}, {1, 2}), std::invalid_argument);
    const std::vector<TCRewardItem> expected{{TCRewarType::infinity_lives, 90}, {TCRewarType::shockwave, 1}};
    for (const auto* table : {&LeagueTierRewards::amberLeagueRewards(), &LeagueTierRewards::sapphirLeagueRewards(),
                              &LeagueTierRewards::emeraldLeagueRewards(), &LeagueTierRewards::rubyLeagueRewards(),
                              &LeagueTierRewards::diamondLeagueRewards()})
        for (const auto& row : *table) EXPECT_EQ(row, expected);
}

TEST(TreasureEventRecord, StagesFollowTheStartLevelAndTheLastMapLevel) {
    struct Case {
        int startLevel, startStage;
        bool joined, arena;
        int targetLevel, targetStage;
    };
    // The target is the start plus the ten levels: 120 gives 130, and 2330 gives 2340, which still
    // lies on the map. From 2335 five levels fit and the other five become arena stage 5, with
    // target level 0. A start stage of 3 is already in the arena, so it gives 3 + 10 = 13. Start
    // level 0 with stage -1 means not joined.
    for (const Case& c : {Case{0, -1, false, false, 10, 0}, Case{120, -1, true, false, 130, 0},
                          Case{2330, -1, true, false, 2340, 0}, Case{2335, -1, true, true, 0, 5},
                          Case{0, 3, true, true, 0, 13}}) {
        TreasureEvent e;
        e.TotalLevelCount = 10;
        e.StartLevel = c.startLevel;
        e.StartStage = c.startStage;
        SCOPED_TRACE(c.startLevel);
        EXPECT_EQ(e.DidJoin(), c.joined);
        EXPECT_EQ(e.IsTreasureInLegendsArena(), c.arena);
        EXPECT_EQ(e.GetTargetLevel(), c.targetLevel);
        EXPECT_EQ(e.GetTargetStage(), c.targetStage);
    }
}

}  // namespace
