// The local notifications of the timed events and the daily rewards, planned after the lives'
// on every focus loss: the wheel's and the daily bonus's once-a-day reminders, the tournament's,
// the crown rush's and the league's time-left reminders, the star chest's and the treasure
// hunt's. Each rule takes its event's state, so that it can be checked without the event;
// PlanAll reads the running events and plans them in that order.
#pragma once

#include "app/ShellLinks.h"

namespace tamrik {

// The star tournament as its reminders read it.
struct StarTournamentInfo {
    int status = 0;   // Open 1, Joined 2, Claimed 3, Throttled 4
    int minLevel = 0;
    double secondsLeft = 0;
};

// The treasure hunt as its reminders read it.
struct TreasureState {
    int64_t secondsLeft = 0;
    bool canClaim = false;
    bool canProgress = false;
};

class EventNotificationPlans {
public:
    static void PlanAll();

    // The wheel (a full wheel of prizes) and the daily bonus remind once a day.
    static void PlanReminders(int wheelPrizes, bool dailyBonusAvailable);
    // A joined tournament, or an open one with 3 hours or more left, once the player has
    // reached its first level: a day and 6 hours before its end.
    static void PlanTournament(const StarTournamentInfo& tournament);
    // A day and 6 hours before the crown rush ends.
    static void PlanCrownRush(const CrownRushState& crown);
    // A week, 3 days, a day and an hour before the league closes, while it can be played.
    static void PlanLeague(double secondsLeft);
    // The star chest's reminder in 3 hours when it asks for one; true when it was planned.
    static bool PlanStarChest(bool due);
    // An unclaimed chest at once; a running hunt a day, or else an hour, before its end.
    static void PlanTreasure(const TreasureState& treasure);
};

}  // namespace tamrik
