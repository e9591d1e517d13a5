// The local notifications the timed events and the daily rewards plan after the lives': each
// event's rule from its state, and the game's meta link planning them from the running events.
#include <map>

#include "app/GameApplicationContext.h"
#include "app/PindleGame.h"
#include "app/ShellTestFixture.h"
#include "core/DateTime.h"
#include "data/LevelHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "platform/DesktopPlugin.h"
#include "startup/EventNotificationPlans.h"
#include "startup/GameLinks.h"

namespace {

using namespace tamrik;

// Microseconds of a local (= UTC, offset 0) date and time.
int64_t At(int year, int month, int day, int hour, int minute = 0) {
    return (DateTime(year, month, day, hour, minute).Ticks() - DateTime::UnixEpochTicks) / 10;
}

class EventNotificationPlansTest : public shell_test::ShellTest {
protected:
    void SetLocalTime(int64_t micros) { engine::WallClock::SetManual(micros); }
    // The delays by id of what `plan` plans, the earlier plans cancelled first.
    template <typename Plan>
    std::map<int, int> Planned(Plan plan) {
        PindleGame::instance().CancelNotifications();
        plan();
        std::map<int, int> out;
        for (const auto& n : Plugin().plannedNotifications()) out[n.id] = n.delaySeconds;
        return out;
    }
    platform::DesktopPlugin& Plugin() { return *static_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin()); }
};

using Plans = EventNotificationPlans;

TEST_F(EventNotificationPlansTest, TheLeagueRemindersFollowTheTimeLeft) {
    SetLocalTime(At(2026, 3, 3, 10));
    const double left = 2 * 86400 + 30 * 60;
    auto plan = Planned([left] { Plans::PlanLeague(left); });
    EXPECT_EQ(plan.count(12), 0u);
    EXPECT_EQ(plan.count(13), 0u);
    EXPECT_EQ(plan.at(14), 86400 + 30 * 60);       // 10:30 tomorrow
    EXPECT_EQ(plan.at(15), 2 * 86400 - 30 * 60);   // 09:30, out of the quiet hours
    // From 01:00 the hour-left moment (00:30) is in the quiet hours: it is skipped.
    SetLocalTime(At(2026, 3, 3, 1));
    plan = Planned([left] { Plans::PlanLeague(left); });
    EXPECT_EQ(plan.count(15), 0u);
    EXPECT_EQ(plan.at(14), 86400 + 30 * 60 + 8 * 3600);  // 01:30 moved to 09:30
}

TEST_F(EventNotificationPlansTest, TheCrownRushDayReminderNeedsMoreThan25HoursLeft) {
    SetLocalTime(At(2026, 3, 3, 2));
    EXPECT_EQ(Planned([] { Plans::PlanCrownRush(CrownRushState{2, 2, 25 * 3600.0}); }).count(10), 0u);
    const auto plan = Planned([] { Plans::PlanCrownRush(CrownRushState{2, 2, 25 * 3600.0 + 600}); });
    EXPECT_EQ(plan.at(10), 600 + 7 * 3600);  // 02:10 moved to 09:10
    EXPECT_EQ(plan.at(11), 25 * 3600 + 600 - 6 * 3600);
}

TEST_F(EventNotificationPlansTest, ATournamentBeyondJoinedOrBelowItsLevelPlansNothing) {
    SetLocalTime(At(2026, 3, 3, 12));
    auto plan = Planned([] { Plans::PlanTournament(StarTournamentInfo{2, 1, 30 * 3600.0}); });
    EXPECT_EQ(plan.at(8), 6 * 3600);
    EXPECT_EQ(plan.at(9), 24 * 3600);
    plan = Planned([] { Plans::PlanTournament(StarTournamentInfo{3, 1, 30 * 3600.0}); });
    EXPECT_EQ(plan.count(8) + plan.count(9), 0u);
    plan = Planned([] { Plans::PlanTournament(StarTournamentInfo{1, 50, 30 * 3600.0}); });
    EXPECT_EQ(plan.count(8) + plan.count(9), 0u);
}

TEST_F(EventNotificationPlansTest, AReminderIsPlannedOnceADay) {
    auto wheel = [this](int prizes) { return Planned([prizes] { Plans::PlanReminders(prizes, false); }); };
    SetLocalTime(At(2026, 3, 3, 12));
    EXPECT_EQ(wheel(8).count(6), 1u);
    SetLocalTime(At(2026, 3, 3, 20));
    EXPECT_EQ(wheel(8).count(6), 0u);
    // Whole dates are compared: 3 April, the same day of the next month, is another day,
    // and so is 3 March of the next year.
    SetLocalTime(At(2026, 4, 3, 12));
    EXPECT_EQ(wheel(8).count(6), 1u);
    SetLocalTime(At(2027, 3, 3, 12));
    EXPECT_EQ(wheel(8).count(6), 1u);
    SetLocalTime(At(2027, 3, 3, 13));
    EXPECT_EQ(wheel(8).count(6), 0u);
    SetLocalTime(At(2027, 3, 4, 12));
    EXPECT_EQ(wheel(8).at(6), 300);
    SetLocalTime(At(2027, 3, 5, 12));
    EXPECT_EQ(wheel(7).count(6), 0u);
    // The daily bonus keeps a day of its own.
    EXPECT_EQ(Planned([] { Plans::PlanReminders(8, true); }).at(7), 600);
    EXPECT_EQ(Planned([] { Plans::PlanReminders(8, true); }).count(7), 0u);
}

TEST_F(EventNotificationPlansTest, TheStarChestPlansWhenItAsksAndTheTreasureRemindsByItsState) {
    SetLocalTime(At(2026, 3, 3, 12));
    bool planned = false;
    auto plan = Planned([&planned] { planned = Plans::PlanStarChest(true); });
    EXPECT_TRUE(planned);
    EXPECT_EQ(plan.at(16), 3 * 3600);
    plan = Planned([&planned] { planned = Plans::PlanStarChest(false); });
    EXPECT_FALSE(planned);
    EXPECT_TRUE(plan.empty());

    struct Case {
        TreasureState treasure;
        int id;       // 0: nothing planned
        int delay;
    };
    const Case cases[] = {
        {TreasureState{30 * 3600, false, true}, 18, 6 * 3600},
        {TreasureState{2 * 3600, false, true}, 19, 3600},
        {TreasureState{5 * 3600, true, true}, 17, 60},
        {TreasureState{5 * 3600, false, false}, 0, 0},
        {TreasureState{0, true, true}, 0, 0},
    };
    for (const Case& c : cases) {
        plan = Planned([&c] { Plans::PlanTreasure(c.treasure); });
        if (c.id == 0) {
            EXPECT_TRUE(plan.empty()) << c.treasure.secondsLeft;
            continue;
        }
        EXPECT_EQ(plan.size(), 1u) << c.id;
        EXPECT_EQ(plan[c.id], c.delay) << c.id;
    }
}

TEST_F(EventNotificationPlansTest, TheGamesLinkPlansFromTheRunningEventsOnly) {
    SetLocalTime(At(2026, 3, 3, 12));
    GameLinks::Install();
    // Nothing runs: no event plans anything.
    EXPECT_TRUE(Planned([] { ShellLinks::Meta().PlanEventNotifications(); }).empty());
    // A wheel with its full set of prizes asks for its reminder.
    FortuneWheelHelper::Instance().Init(2, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0, FortuneWheelData(0, 0),
                                        false);
    const auto plan = Planned([] { ShellLinks::Meta().PlanEventNotifications(); });
    EXPECT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.count(GameApplicationContext::FortuneWheelReminder), 1u);
}

}  // namespace
