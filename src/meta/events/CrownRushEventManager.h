// The crown rush: every newly won level raises the crown stage by one, up to three; a lost
// attempt at the next level drops it to none. Each crown gives a start bomb and a start
// rocket in the next level. The stage is stored per player and event, and while a level runs
// the stored value says 0 with the real stage kept as a backup, so that leaving a level
// half-played loses the crowns unless the crash recovery gives them back.
#pragma once

#include <string>
#include <vector>

#include "data/InventoryItemType.h"
#include "meta/events/AbstractEventManager.h"

namespace tamrik {

class CrownRushEventManager : public AbstractEventManager {
public:
    static constexpr const char* KeyName = "CrownRush";
    static constexpr const char* BackupKey = "CrownRushBackup";

    int MaxRushLevel = 3;
    int MaxRushLevelInfoPopup = 10;

    int64_t Duration() override;
    void ProcessData(const EventEntity& row) override;
    void Reset() override;
    void ResetAfterLogout() override;

    int CrownStage() const { return m_stage; }
    int PreviousCrownStage() const { return m_previousStage; }
    int64_t EndTime() const { return m_endTime; }
    bool ShouldShowInfoPopupAutomatically = false;
    bool DidShowInfoPopupAutomatically = false;

    // A level starts: 0 is stored for the player, the stage held goes to the backup.
    void LevelStarted();
    // One start bomb and one start rocket per crown.
    std::vector<InventoryItemType> SpecialItems() const;
    // A won level: a newly won one (or the highest one replayed, or a league level) raises
    // the stage. highestWon is the highest level won with this result saved.
    void LevelWin(int level, bool league, int highestWon);
    // The level-failed dialog: losing the next level to win (or a league level) drops it.
    void LevelLost(int level, bool league);
    // The popup showed the rise or the new event: a new event is stored as met only now, so
    // that a crown rush that arrives while nothing can show it is still announced later.
    void InfoPopupDisplayedAutomatically();
    void PrepareCrownRushDisplay() {}
    // Copies the backup back under the current player's key and removes it.
    static void RestoreCrownStage();
    std::string StateKey() const;

private:
    int ParseState();
    bool PersistState(int stage, const std::string& key);

    std::string m_stateKey;
    int m_stage = 0;
    int m_previousStage = 0;
    int64_t m_endTime = 0;
    // The event is new to the player and its stage not yet stored.
    bool m_unannounced = false;
};

}  // namespace tamrik
