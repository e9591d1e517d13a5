/*
 * Answers tournament questions by fetching the StarTournamentEventManager anew on each call, so no
 * result is cached here. GetTournamentState maps a null manager to None, and the id, group and
 * rank getters test for None before they dereference the manager. The asking rules combine the
 * same state with the leaderboard level, while the map button and info dialog checks read the
 * manager directly.
 */
#include "meta/tournament/TournamentHelper.h"

#include <algorithm>

#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"

namespace tamrik {

namespace {
StarTournamentEventManager* Tournament() { return GeneralEventManager::Instance().StarTournament(); }
}  // namespace

// Time left is tested together with status: time left and a status below StatusJoined means
// joining, or Unjoinable when throttled. With no time left, only exactly StatusJoined gives Claim
// and any other status gives SeeResults. None is returned for a null manager alone, which the
// getters below rely on.
TournamentState TournamentHelper::GetTournamentState() {
    StarTournamentEventManager* t = Tournament();
    if (!t) return TournamentState::None;
    const int64_t left = t->Duration();
    if (left > 0 && t->Status() < StatefulEventManager::StatusJoined)
        return t->IsThrottled() ? TournamentState::Unjoinable : TournamentState::WaitingForJoin;
    if (left <= 0) return t->Status() == StatefulEventManager::StatusJoined ? TournamentState::Claim : TournamentState::SeeResults;
    return TournamentState::Running;
}

void TournamentHelper::DeleteTournament() {
    if (StarTournamentEventManager* t = Tournament())
        LogManager::Debug(LogTags::TOURNAMENT, "Tournament {0}: status {1}, group {2}, rank {3}, {4} s left", t->Id(), t->Status(),
                          t->GroupId(), t->Rank(), t->Duration());
}

int64_t TournamentHelper::LeftDuration() {
    StarTournamentEventManager* t = Tournament();
    return t ? t->Duration() : 0;
}

bool TournamentHelper::IsOldLevelStartWarnNeeded() {
    StarTournamentEventManager* t = Tournament();
    return t && t->OldLevelStartWarnCounter < 3;
}

void TournamentHelper::OldLevelStartWarnShowed() {
    if (StarTournamentEventManager* t = Tournament()) ++t->OldLevelStartWarnCounter;
}

int TournamentHelper::GetTournamentId() {
    if (GetTournamentState() == TournamentState::None) return -1;
    return Tournament()->Id();
}

int TournamentHelper::GetTournamentGroupId() {
    if (GetTournamentState() == TournamentState::None) return -1;
    // Keeps the low 32 bits of the group id, so 4294967301 becomes 5.
    return static_cast<int>(static_cast<uint32_t>(Tournament()->GroupId() & 0xffffffffLL));
}

bool TournamentHelper::IsStarTournament() { return Tournament() != nullptr; }

bool TournamentHelper::CanAskForTournament() {
    if (LevelHelper::Instance().GetLeaderboardLevel() < AskLevel) return false;
    const TournamentState s = GetTournamentState();
    return s == TournamentState::None || s == TournamentState::SeeResults;
}

bool TournamentHelper::ShouldAskForTournamentAfterLevel(LevelProgressType type, bool flag) {
    if (LevelHelper::Instance().GetLeaderboardLevel() < AskLevel) return false;
    if (CanAskForTournament()) return true;
    return flag && (type == LevelProgressType::Default || type == LevelProgressType::League);
}

bool TournamentHelper::ShouldShowMapButton() {
    StarTournamentEventManager* t = Tournament();
    if (!t) return false;
    // The next level to play must reach the minimum: with MinLevel 50, a highest win of 48 hides
    // the button and 49 shows it.
    if (LevelHelper::Instance().GetHighestLevelUserWon() + 1 < t->MinLevel()) return false;
    if (t->Status() <= StatefulEventManager::StatusOpen && t->Duration() < StatefulEventManager::AnnouncementTime) return false;
    return true;
}

bool TournamentHelper::ShouldShowInfoDialog() {
    StarTournamentEventManager* t = Tournament();
    return t && t->ShouldShowInfoPopup;
}

int TournamentHelper::GetTournamentRank() {
    if (GetTournamentState() == TournamentState::None) return 0;
    // A rank of 0 becomes 1 and 12 becomes 5, so a result of 0 means no tournament.
    return std::clamp(Tournament()->Rank(), 1, 5);
}

}  // namespace tamrik
