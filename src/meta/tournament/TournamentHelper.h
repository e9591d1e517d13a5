// The star tournament as the rest of the game asks about it: its phase from the manager's
// status and time left, and the fixed set of questions answered from that phase. It stores,
// sends and shows nothing.
#pragma once

#include <cstdint>

#include "app/EventHelpers.h"
#include "app/LevelProgressType.h"

namespace tamrik {

enum class TournamentState : int { None = 0, WaitingForJoin = 1, Running = 2, Processing = 3, Claim = 4, SeeResults = 5, Unjoinable = 6 };

class TournamentHelper : public ITournamentHelper {
public:
    static constexpr int AskLevel = 50;

    void Init() override {}
    void Reset() {}
    void DeleteTournament();
    int64_t LeftDuration();
    bool IsOldLevelStartWarnNeeded();
    void OldLevelStartWarnShowed();
    int GetTournamentId();
    int GetTournamentGroupId();
    int GetTournamentSegmentId() { return -1; }
    bool IsStarTournament();
    bool IsTournamentRunning() { return GetTournamentState() == TournamentState::Running; }
    bool IsTournamentClaimable() { return GetTournamentState() == TournamentState::Claim; }
    bool IsTournamentWaitingForJoin() { return GetTournamentState() == TournamentState::WaitingForJoin; }
    bool ShouldAskForTournamentAfterLevel(LevelProgressType type, bool flag);
    bool ShouldShowMapButton();
    bool ShouldShowInfoDialog();
    void SetInfoDialogAsShown() {}
    bool ShouldShowListingAfterLevelWin() { return IsTournamentClaimable(); }
    void SetListingDialogAsShown() {}
    int GetTournamentRank();
    int GetMyNextRank() { return GetTournamentRank(); }
    int GetMinimumRankUpOrder() { return 50; }
    int GetMaximumRankDownOrder() { return 1; }
    TournamentState GetTournamentState();

private:
    bool CanAskForTournament();
};

}  // namespace tamrik
