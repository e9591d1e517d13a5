// What the running timed events put in the level dialogs through the game's meta link: the
// warning before a won level is replayed (the star tournament, the daily challenge) and the one
// when the level in play is given up (the crown rush, the daily challenge).
#include "meta/MetaTestFixture.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "app/ShellLinks.h"
#include "startup/GameLinks.h"

namespace {

using namespace tamrik;
using meta_test::Event;

// 2026-01-04 is a Sunday: its daily challenge is a first try.
constexpr int64_t kSundayNoon = 1767484800 + 12 * 3600;

class LevelDialogWordsTest : public meta_test::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        GameLinks::Install();
        SetHighestWon(40);
    }
    static IShellMeta& Link() { return ShellLinks::Meta(); }
    // A crown rush from the back end, raised to stage 2 by two new levels won.
    void RunCrownRushAtStageTwo() {
        Events().UpdateEventsFromBackend({Event(31, GeneralEventManager::CROWN_RUSH, 86400)});
        CrownRushEventManager* crown = Hub().CrownRush();
        ASSERT_NE(crown, nullptr);
        for (int level : {41, 42}) {
            crown->LevelStarted();
            SetHighestWon(level);
            crown->LevelWin(level, false, level);
        }
        ASSERT_EQ(crown->CrownStage(), 2);
    }
    // Today's first-try challenge, playing.
    void RunFirstTryChallenge() {
        engine::WallClock::SetManualLocalOffset(0);
        SetClock(kSundayNoon * 1000000);
        DailyChallengeHelper* daily = MetaHelpers::DailyChallenge();
        ASSERT_NE(daily, nullptr);
        daily->Init();
        ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
        ASSERT_EQ(daily->GetChallengeType(), DailyChallengeType::FirstTry);
        ASSERT_EQ(daily->GetState(), DailyChallengeState::Playing);
    }
};

TEST_F(LevelDialogWordsTest, WithNoEventRunningNoDialogHasAWord) {
    EXPECT_EQ(Link().GiveUpWarningKey(LevelProgressType::Default, 41, 3), "");
    EXPECT_EQ(Link().ReplayWarningKey(2), "");
}

TEST_F(LevelDialogWordsTest, TheCrownStageIsAtStakeOnTheNextNewLevelAndOnALeagueStage) {
    ASSERT_NO_FATAL_FAILURE(RunCrownRushAtStageTwo());
    struct Case {
        LevelProgressType type;
        int level;
        const char* key;
    };
    const Case cases[] = {
        {LevelProgressType::Default, 43, "CrownGiveUp"},  // the next level not yet won
        {LevelProgressType::Default, 12, ""},             // a replay
        {LevelProgressType::League, 2341, "CrownGiveUp"},
    };
    for (const Case& c : cases) EXPECT_EQ(Link().GiveUpWarningKey(c.type, c.level, 0), c.key) << c.level;
}

TEST_F(LevelDialogWordsTest, APlayingChallengeWarnsOnAGiveUpAndBeforeAReplay) {
    ASSERT_NO_FATAL_FAILURE(RunFirstTryChallenge());
    // A first try is at stake on the leaderboard level (never failed), not on a replay.
    EXPECT_EQ(Link().GiveUpWarningKey(LevelProgressType::Default, 41, 0), "WarningAchievements");
    EXPECT_EQ(Link().GiveUpWarningKey(LevelProgressType::Default, 12, 0), "");
    EXPECT_EQ(Link().ReplayWarningKey(2), "OldLevelChallenge");
    ASSERT_NO_FATAL_FAILURE(RunCrownRushAtStageTwo());
    // Two levels were won meanwhile: the leaderboard level is 43.
    EXPECT_EQ(Link().GiveUpWarningKey(LevelProgressType::Default, 43, 0), "WarningCrownAndAchievements");
}

TEST_F(LevelDialogWordsTest, ARunningTournamentWarnsBeforeAReplayByTheStarsWon) {
    Events().UpdateEventsFromBackend({Event(51, GeneralEventManager::STAR_TOURNAMENT, 86400)});
    ASSERT_NE(Hub().StarTournament(), nullptr);
    EXPECT_EQ(Link().ReplayWarningKey(1), "TourTutor2");
    EXPECT_EQ(Link().ReplayWarningKey(3), "TourTutorAny");
    EXPECT_EQ(Link().GiveUpWarningKey(LevelProgressType::Default, 41, 3), "") << "a tournament loses nothing by a give-up";
}

}  // namespace
