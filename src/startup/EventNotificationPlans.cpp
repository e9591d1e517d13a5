/*
 * Decides which reminders of the timed events and daily rewards to schedule, and how many seconds
 * from now. PlanAll reads the live helpers, copies their state into plain values and passes these
 * to one rule per event; each rule turns the time left into delays and creates its notifications
 * through GameApplicationContext. Longer-range reminders are moved by
 * CheckAndPostponeNightByDelay, while the last tournament, crown and league reminders are left out
 * if they would fall in quiet hours.
 */
#include "startup/EventNotificationPlans.h"

#include <optional>
#include <string>

#include "app/GameApplicationContext.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DailyBonusHelper.h"

namespace tamrik {

namespace {
constexpr double kHour = 3600;
constexpr double kDay = 86400;
using Plans = GameApplicationContext;
}  // namespace

// An event manager or helper that is null has no event to remind of, so its rule is skipped.
void EventNotificationPlans::PlanAll() {
    PlanReminders(FortuneWheelHelper::Instance().GetAvailablePrizeCount(), DailyBonusHelper::Instance().IsDailyBonusAvailable());
    if (StarTournamentEventManager* t = GeneralEventManager::Instance().StarTournament())
        PlanTournament(StarTournamentInfo{t->Status(), t->MinLevel(), double(t->Duration())});
    if (CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush())
        PlanCrownRush(CrownRushState{crown->CrownStage(), crown->PreviousCrownStage(), double(crown->Duration())});
    ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    if (league->CanPlay()) PlanLeague(double(league->Duration()));
    StarChestHelper* chest = MetaHelpers::StarChest();
    // The chest is told only after its reminder was really planned. A null chest makes due false,
    // so the pointer is valid whenever the branch is taken.
    if (PlanStarChest(chest && chest->ShouldSetNotification())) chest->NotificationHasSet();
    if (TreasureEventHelper* treasure = MetaHelpers::Treasure())
        PlanTreasure(TreasureState{treasure->LeftDuration(), treasure->CanClaim(), treasure->CanProgress()});
}

void EventNotificationPlans::PlanReminders(int wheelPrizes, bool dailyBonusAvailable) {
    // The order of the tests matters: TakeReminderDay is asked only once the wheel is full, so a
    // wheel still short of prizes does not touch the reminder's key. The delay of 300 seconds is
    // five minutes.
    if (wheelPrizes >= FortuneWheelHelper::PrizeCount && Plans::TakeReminderDay(Plans::KeyLastFortuneWheelReminder))
        Plans::Create(Plans::FortuneWheelReminder, 300, std::nullopt, "NotWheelRem");
    if (dailyBonusAvailable && Plans::TakeReminderDay(Plans::KeyLastDailyBonusReminder))
        Plans::Create(Plans::DailyBonusReminder, 600, std::nullopt, "NotDailyBonusRem");
}

void EventNotificationPlans::PlanTournament(const StarTournamentInfo& tournament) {
    const double left = tournament.secondsLeft;
    // The next level to win counts as reached: with level 9 won, a minimum of 10 passes.
    const bool levelReached = LevelHelper::Instance().GetHighestLevelUserWon() + 1 >= tournament.minLevel;
    // A joined tournament (2) qualifies whatever time is left, a status of 1 or below needs at
    // least 3 hours, and 3 and 4 never qualify.
    const bool eligible = levelReached && (tournament.status == 2 || (tournament.status <= 1 && left >= 3 * kHour));
    if (!eligible) return;
    // With 30 hours left this reminder is due in 6 hours, before the night adjustment, and the one
    // below in 24. At exactly 24 hours only the second remains, as the comparison is strict.
    if (left / kHour > 24) {
        const double delay = Plans::CheckAndPostponeNightByDelay(left - kDay);
        LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Tournament 1 Day Notif at now + {0} seconds",
                          int32_t(delay));
        Plans::Create(Plans::Tournament1Day, delay, std::string("StarTournament"), "NotifTour1DayLeft");
    }
    // This one is dropped, not postponed, when it would land in quiet hours, since a later time
    // would make its "6 hours left" untrue.
    if (left / kHour > 6 && !Plans::IsInQuietHours(left - 6 * kHour)) {
        const double delay = left - 6 * kHour;
        LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Tournament 6 Hour Notif at now + {0} seconds",
                          int32_t(delay));
        Plans::Create(Plans::Tournament6Hours, delay, std::string("StarTournament"), "NotifTour6HoursLeft");
    }
}

void EventNotificationPlans::PlanCrownRush(const CrownRushState& crown) {
    const double left = crown.secondsLeft;
    // The lead is 25 hours, not 24: with 30 hours left the delay is 5 hours before the night
    // adjustment.
    if (left / kHour > 25) {
        const double delay = Plans::CheckAndPostponeNightByDelay(left - 25 * kHour);
        LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Crown 1 Day Notif at now + {0} seconds",
                          int32_t(delay));
        Plans::Create(Plans::Crown1Day, delay, std::nullopt, "NotifCrown1DayLeft");
    }
    if (left / kHour > 6 && !Plans::IsInQuietHours(left - 6 * kHour)) {
        const double delay = left - 6 * kHour;
        LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Crown 5 Hour Notif at now + {0} seconds",
                          int32_t(delay));
        Plans::Create(Plans::Crown6Hours, delay, std::nullopt, "NotifCrown6HoursLeft");
    }
}

// The tests are independent, so one call can plan several reminders. With 8 days left they are due
// in 1 day, 5 days, 7 days, and 7 days 23 hours; the first three may be moved by the night rule,
// the last is dropped in quiet hours.
void EventNotificationPlans::PlanLeague(double left) {
    const std::string title = "LeagueHeader";
    if (left / kDay > 7)
        Plans::Create(Plans::League1Week, Plans::CheckAndPostponeNightByDelay(left - 7 * kDay), title, "NotifLeague1WeekLeft");
    if (left / kDay > 3)
        Plans::Create(Plans::League3Days, Plans::CheckAndPostponeNightByDelay(left - 3 * kDay), title, "NotifLeague3DayLeft");
    if (left / kDay > 1)
        Plans::Create(Plans::League1Day, Plans::CheckAndPostponeNightByDelay(left - kDay), title, "NotifLeague1DayLeft");
    if (left / kHour > 1 && !Plans::IsInQuietHours(left - kHour))
        Plans::Create(Plans::League1Hour, left - kHour, title, "NotifLeague1HourLeft");
}

bool EventNotificationPlans::PlanStarChest(bool due) {
    // False tells PlanAll to leave the chest unmarked.
    if (!due) return false;
    const double delay = Plans::CheckAndPostponeNightByDelay(3 * kHour);
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Star Chest Notification: {0} seconds delay",
                      int32_t(delay));
    Plans::Create(Plans::StarChest, delay, std::nullopt, "NotifStarChest");
    return true;
}

void EventNotificationPlans::PlanTreasure(const TreasureState& treasure) {
    // Once the time is up nothing is planned, not even for a chest that can be claimed.
    if (treasure.secondsLeft <= 0) return;
    const double left = double(treasure.secondsLeft);
    // A claimable chest goes first and ends the rule, so it never gets a time-left reminder as
    // well.
    if (treasure.canClaim) {
        Plans::Create(Plans::TreasureUnclaimed, 60, std::nullopt, "NotifTreasureUnclaimed");
        return;
    }
    if (!treasure.canProgress) return;
    // At most one of the two is planned: 30 hours left gives the day reminder in 6 hours, 5 hours
    // left the ending-soon one in 4, and an hour or less gives none.
    if (left / kHour > 24)
        Plans::Create(Plans::Treasure1Day, left - kDay, std::string("NotifTreasure1DayLeftTitle"), "NotifTreasure1DayLeft");
    else if (left / kHour > 1)
        Plans::Create(Plans::TreasureEndingSoon, left - kHour, std::string("NotifTreasureEndingSoonTitle"),
                      "NotifTreasureEndingSoon");
}

}  // namespace tamrik
