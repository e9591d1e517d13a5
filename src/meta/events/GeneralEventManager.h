// The hub of the timed events: one manager per event type, made with the type's first
// eligible row, handed out by typed getters that drop a manager whose event has run out, and
// reset when the back end withdraws an event, when the device clock is moved back and when
// the player's local data are cleared. It keeps the event clock the rollback guard rests on.
#pragma once

#include <map>
#include <memory>

#include "engine/StaticState.h"
#include "meta/events/AbstractEventManager.h"

namespace tamrik {

class CrownRushEventManager;
class SpecialPackageEventManager;
class StarTournamentEventManager;
class TreasureEventManager;
class DailyChallengeEventManager;
class FortuneWheelEventManager;

class GeneralEventManager : public AbstractEventManager {
public:
    static constexpr int32_t CROWN_RUSH = 1;
    static constexpr int32_t SPECIAL_PACKAGE = 2;
    static constexpr int32_t TEAM_CHEST = 3;
    static constexpr int32_t STAR_TOURNAMENT = 4;
    static constexpr int32_t MAP_TREASURE = 5;
    static constexpr int32_t TEAM_TOURNAMENT = 6;
    static constexpr int32_t DAILY_CHALLENGE = 7;
    static constexpr int32_t FORTUNE_WHEEL = 8;
    static constexpr int32_t MAX_EVENT_TYPE = 10;
    static constexpr int32_t FORTUNE_EVENT_ID = -60;
    // A device clock moved back by this many seconds or more resets the events.
    static constexpr int64_t RollbackLimit = 120;
    static constexpr const char* KeyEventDuration = "KeyEventDuration";

    static GeneralEventManager& Instance();
    static void ResetStatics();

    // Start-up: the saved clock, an empty table, the rollback guard, then every stored
    // eligible event.
    void Init();
    // Hands every stored eligible row of the type (0: every type) to ProcessData.
    void ProcessEligibleEvents(int32_t type);
    void ProcessData(const EventEntity& row) override;
    void ResetEvent(int32_t type, int32_t eventId);
    bool TryResetEvent(int32_t type, int32_t eventId);
    void ResetAndRemoveEvent(int32_t type, int32_t eventId);
    // The rollback guard (start-up and every resume).
    void CheckDuration();
    // Every pause: the clock saved anew, while it runs.
    void SaveDuration();
    // Logout: every manager's logout reset, then no clock, no manager and no event row.
    void Reset() override;
    // The saved event clock: 2147483647 minus the Unix seconds at saving, 0 while not set.
    int64_t Duration() override { return m_clock; }

    CrownRushEventManager* CrownRush();
    SpecialPackageEventManager* SpecialPackage();
    StarTournamentEventManager* StarTournament();
    TreasureEventManager* MapTreasure();
    DailyChallengeEventManager* DailyChallenge();
    FortuneWheelEventManager* FortuneWheel();

    // The manager of the type as it is, without the expiry step (none when absent).
    AbstractEventManager* Peek(int32_t type);
    bool HasManager(int32_t type) const { return m_managers.count(type) != 0; }

private:
    template <class M>
    M* GetManager(int32_t type);
    static std::unique_ptr<AbstractEventManager> CreateManager(int32_t type);
    void StartDurationClock();
    void LoadClock();
    void ClearClock();

    std::map<int32_t, std::unique_ptr<AbstractEventManager>> m_managers;
    int64_t m_clock = 0;
};

TAMRIK_RESET_STATICS(GeneralEventManager);

}  // namespace tamrik
