// The crown rush: stages by counted wins and losses, the value kept while a level runs, the
// backup after a crash, restarts, and the start items.
#include "meta/MetaTestFixture.h"
#include "meta/events/CrownRushEventManager.h"

namespace meta_test {
namespace {

using tamrik::CrownRushEventManager;
using tamrik::InventoryItemType;

class CrownRushTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        SetHighestWon(10);
        Events().UpdateEventsFromBackend({Event(31, GeneralEventManager::CROWN_RUSH, 86400)});
    }
    static CrownRushEventManager& Crown() { return *GeneralEventManager::Instance().CrownRush(); }
    // One level played to its end: the level starts, then its result counts as the dialogs do.
    void Play(int level, bool win, bool league = false) {
        Crown().LevelStarted();
        if (!win) {
            Crown().LevelLost(level, league);
            return;
        }
        if (!league) SetHighestWon(std::max(level, tamrik::LevelHelper::Instance().GetHighestLevelUserWon()));
        Crown().LevelWin(level, league, tamrik::LevelHelper::Instance().GetHighestLevelUserWon());
    }
    // A new run of the game: the hub takes its rows up again from the database.
    void Relaunch() {
        GeneralEventManager::ResetStatics();
        tamrik::EventDataHelper::ResetStatics();
        Hub().Init();
    }
};

TEST_F(CrownRushTest, WinsOfNewLevelsRaiseTheStageAndTheNextLossDropsIt) {
    struct Step {
        const char* what;
        int level;
        bool win;
        bool league;
        int stage, previous;
        bool popup;
    } steps[] = {
        {"new level won", 11, true, false, 1, 0, true},
        {"new level won", 12, true, false, 2, 1, true},
        {"highest level replayed and won", 12, true, false, 3, 2, true},
        {"won at stage 3 stays 3", 13, true, false, 3, 3, false},
        {"old level lost", 5, false, false, 3, 3, false},
        {"old level won", 6, true, false, 3, 3, false},
        {"next level lost", 14, false, false, 0, 3, false},
        {"league level won", 3, true, true, 1, 0, true},
        {"league level lost", 3, false, true, 0, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Crown().ShouldShowInfoPopupAutomatically = false;
        Play(s.level, s.win, s.league);
        EXPECT_EQ(Crown().CrownStage(), s.stage);
        EXPECT_EQ(Crown().PreviousCrownStage(), s.previous);
        EXPECT_EQ(Crown().ShouldShowInfoPopupAutomatically, s.popup);
        EXPECT_EQ(Stored("CrownRush4242").value_or(""), "31:" + std::to_string(s.stage));
        EXPECT_FALSE(Stored(CrownRushEventManager::BackupKey));
    }
}

TEST_F(CrownRushTest, DuringALevelZeroIsStoredAndTheRealStageIsTheBackup) {
    Play(11, true);
    Play(12, true);
    Crown().LevelStarted();
    EXPECT_EQ(Crown().CrownStage(), 2);
    EXPECT_EQ(Stored("CrownRush4242").value_or(""), "31:0");
    EXPECT_EQ(Stored(CrownRushEventManager::BackupKey).value_or(""), "31:2");
    // The level is won: stage 3, not stage 1.
    SetHighestWon(13);
    Crown().LevelWin(13, false, 13);
    EXPECT_EQ(Crown().CrownStage(), 3);
}

TEST_F(CrownRushTest, RestartsKeepTheStoredStageAndACrashLosesItUnlessRestored) {
    Play(11, true);
    Play(12, true);
    Relaunch();
    EXPECT_EQ(Crown().CrownStage(), 2);
    EXPECT_FALSE(Crown().ShouldShowInfoPopupAutomatically);
    // An old level replayed, then a restart before the next counted level: the stage stays.
    Play(4, true);
    Relaunch();
    EXPECT_EQ(Crown().CrownStage(), 2);
    // The run ends in the middle of a level: 0 stored, the backup holds 2.
    Crown().LevelStarted();
    Relaunch();
    EXPECT_EQ(Crown().CrownStage(), 0);
    CrownRushEventManager::RestoreCrownStage();
    Hub().ProcessEligibleEvents(GeneralEventManager::CROWN_RUSH);
    EXPECT_EQ(Crown().CrownStage(), 2);
    EXPECT_FALSE(Stored(CrownRushEventManager::BackupKey));
}

TEST_F(CrownRushTest, StoredValuesOfAnotherEventOrUnreadableOnesStartAtZero) {
    struct {
        const char* stored;
        int stage;
        bool popup;
    } cases[] = {{"31:2", 2, false}, {"30:2", 0, true}, {"31:x", 0, false}, {"31:9", 0, false}, {"31", 0, false}, {"31:1:2", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        tamrik::SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("CrownRush4242", std::string(c.stored));
        Relaunch();
        EXPECT_EQ(Crown().CrownStage(), c.stage);
        EXPECT_EQ(Crown().ShouldShowInfoPopupAutomatically, c.popup);
    }
}

TEST_F(CrownRushTest, EachCrownGivesAStartBombAndAStartRocket) {
    using I = InventoryItemType;
    const std::vector<std::vector<I>> expected = {
        {}, {I::StartBomb, I::StartRocket}, {I::StartBomb, I::StartRocket, I::StartBomb, I::StartRocket},
        {I::StartBomb, I::StartRocket, I::StartBomb, I::StartRocket, I::StartBomb, I::StartRocket}};
    for (int stage = 0; stage <= 3; ++stage) {
        EXPECT_EQ(Crown().SpecialItems(), expected[size_t(stage)]) << stage;
        Play(11 + stage, true);
    }
}

TEST_F(CrownRushTest, TheEventRunsOutAndItsStateGoes) {
    Play(11, true);
    AdvanceClock(86400);
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush(), nullptr);
    EXPECT_FALSE(Stored("CrownRush4242"));
}

}  // namespace
}  // namespace meta_test
