// The treasure hunt: from the level the player is about to play, ten more won levels before
// the event runs out open a chest on the map; the chest's rewards are drawn the same way
// every time for one player and event, and granted once.
#pragma once

#include <cstdint>

#include "app/EventHelpers.h"
#include "engine/Event.h"
#include "meta/chests/RewardTable.h"
#include "meta/chests/TreasureEvent.h"

namespace tamrik {

enum class TreasureEventState : int { None = 0, Playing = 1, Claim = 2 };

class TreasureEventManager;

class TreasureEventHelper : public ITreasureEventHelper {
public:
    static constexpr int BoosterAmount = 3;
    static constexpr int TreasureLifeAmount = 5;
    static constexpr int32_t LocalEventId = -30;
    static constexpr int64_t EventDuration = 86400;
    static constexpr int64_t ShowCooldown = 43200;
    static constexpr const char* KEY_LAST_SHOW_MAP_TREASURE = "KeyLastShowMapTreasure";

    void Init() override { Reset(); }
    void Reset() { m_rewards.Clear(); }
    TreasureEventState GetTreasureState();
    bool CanProgress() { return GetTreasureState() == TreasureEventState::Playing; }
    bool CanClaim() { return GetTreasureState() == TreasureEventState::Claim; }
    bool IsMapIconActive() { return GetTreasureState() != TreasureEventState::None; }
    bool ShouldShowInfoDialog();
    void SetInfoDialogAsShown();
    int64_t LeftDuration();
    int GetTotalLevelCount();
    int GetTargetLevel();
    int GetTargetStage();
    bool IsTreasureInLegendsArena();
    int GetCurrentProgress();
    bool IsTreasureActiveOnLevelStop();
    bool WillPlayAutomaticClaimInLevel();
    // In the legends arena: every map level won and the league level at the target stage.
    bool WillPlayAutomaticClaimInLegendsArena();
    bool ShouldAskForTreasure();
    const RewardTable& CalculateRewards();
    void ClaimTreasureEvent();
    // Grants every entry as a claim does (with its reports), without the state test or the
    // claimed mark: the second grant of a doubled claim.
    static void GrantRewards(const RewardTable& rewards);
    void DeleteTreasure();
    // A hunt's record has come: the map refreshes its treasure (the record is not kept).
    void SetEvent(const TreasureEvent& treasure);

    // Whether a local hunt may start now: highest won level in [8, 2330), no treasure manager,
    // and more than 12 hours since the last one started.
    static bool ShouldCreateLocalTreasure();
    // More than 12 hours since the last hunt started, by the time stored under
    // "KeyLastShowMapTreasure" (nothing stored, or text that is not a whole number, counts as
    // long ago).
    static bool ShowCooldownPassed();
    // Starts the local hunt when due; returns whether it did.
    static bool CreateLocalTreasureIfDue();

    engine::Event<> OnTreasureEventUpdated;
    engine::Event<> OnTreasureChestClaimed;

private:
    RewardTable m_rewards;
};

}  // namespace tamrik
