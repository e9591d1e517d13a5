#include "meta/events/CrownRushEventManager.h"

#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"

namespace tamrik {

namespace {
std::optional<int> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

std::string CrownRushEventManager::StateKey() const {
    return m_stateKey.empty() ? KeyName + std::to_string(UserIdHelper::Instance().UserId()) : m_stateKey;
}

int64_t CrownRushEventManager::Duration() { return std::max<int64_t>(0, m_endTime - DateTimeExtensions::NowInTotalSeconds()); }

void CrownRushEventManager::ProcessData(const EventEntity& row) {
    EventId = row.Id.value_or(0);
    LogManager::Debug(LogTags::Events, "CrownRushEventManager processed event for id={0}", EventId);
    m_endTime = row.EndTime;
    m_stateKey = KeyName + std::to_string(UserIdHelper::Instance().UserId());
    m_stage = ParseState();
}

int CrownRushEventManager::ParseState() {
    ShouldShowInfoPopupAutomatically = false;
    m_unannounced = false;
    const std::optional<std::string> value = SimpleDbPropertyDao::Instance().FindValueByKey(StateKey());
    if (!value) {
        ShouldShowInfoPopupAutomatically = true;
    } else {
        const size_t sep = value->find(':');
        const bool two = sep != std::string::npos && value->find(':', sep + 1) == std::string::npos;
        if (two) {
            if (ParseInt(value->substr(0, sep)) == EventId) {
                LogManager::Debug(LogTags::Events, "CrownRushEvent level is parsed as {0}", *value);
                // A stage outside 0..3 does not come from this game: it reads as none.
                const int stage = ParseInt(value->substr(sep + 1)).value_or(0);
                if (stage >= 0 && stage <= MaxRushLevel) return stage;
                ShouldShowInfoPopupAutomatically = false;
            } else {
                ShouldShowInfoPopupAutomatically = true;
            }
        }
    }
    m_stage = 0;
    m_previousStage = 0;
    // A new event starts at no crowns; it is written once its popup has shown it (or a level
    // has been played in it), so that a restart before that announces it again.
    if (ShouldShowInfoPopupAutomatically) m_unannounced = true;
    else PersistState(0, StateKey());
    return 0;
}

void CrownRushEventManager::InfoPopupDisplayedAutomatically() {
    ShouldShowInfoPopupAutomatically = false;
    DidShowInfoPopupAutomatically = true;
    if (!m_unannounced) return;
    m_unannounced = false;
    PersistState(m_stage, StateKey());
}

bool CrownRushEventManager::PersistState(int stage, const std::string& key) {
    const std::string value = std::to_string(EventId) + ":" + std::to_string(stage);
    if (!StoreProperty(key, value)) return false;
    LogManager::Debug(LogTags::Events, "CrownRushEvent level is persist as {0} for key {1}.", value, key);
    return true;
}

void CrownRushEventManager::LevelStarted() {
    m_unannounced = false;
    // The stage held is backed up before the state drops to 0 for the level's time.
    if (m_stage != 0 ? !PersistState(m_stage, BackupKey) : !RemoveProperty(BackupKey)) return;
    PersistState(0, StateKey());
}

std::vector<InventoryItemType> CrownRushEventManager::SpecialItems() const {
    std::vector<InventoryItemType> items;
    for (int k = 0; k < m_stage && k < MaxRushLevel; ++k) {
        items.push_back(InventoryItemType::StartBomb);
        items.push_back(InventoryItemType::StartRocket);
    }
    return items;
}

void CrownRushEventManager::LevelWin(int level, bool league, int highestWon) {
    const bool counts = league || highestWon == level;
    if (!counts) {
        // An old level changes no stage; the stage held is written back so that a restart
        // before the next counted level keeps it.
        if (PersistState(m_stage, StateKey())) RemoveProperty(BackupKey);
        return;
    }
    if (m_stage < MaxRushLevel) {
        ShouldShowInfoPopupAutomatically = true;
        m_previousStage = m_stage;
        ++m_stage;
    } else {
        m_previousStage = m_stage;
    }
    // The backup goes only once the stage it backs up is stored.
    if (PersistState(m_stage, StateKey())) RemoveProperty(BackupKey);
}

void CrownRushEventManager::LevelLost(int level, bool league) {
    const bool counts = league || LevelHelper::Instance().GetHighestLevelUserWon() + 1 == level;
    m_previousStage = m_stage;
    if (counts && m_stage > 0) m_stage = 0;
    // The stage held (0 after a counted loss) is what a restart now starts from.
    // The backup goes only once the stage it backs up is stored.
    if (PersistState(m_stage, StateKey())) RemoveProperty(BackupKey);
}

void CrownRushEventManager::RestoreCrownStage() {
    SimpleDbPropertyDao& store = SimpleDbPropertyDao::Instance();
    const std::optional<std::string> backup = store.FindValueByKey(BackupKey);
    if (!backup) return;
    if (StoreProperty(KeyName + std::to_string(UserIdHelper::Instance().UserId()), *backup)) RemoveProperty(BackupKey);
}

void CrownRushEventManager::Reset() {
    LogManager::Debug(LogTags::Events, "CrownRushEventManager is reset.");
    RemoveProperty(StateKey());
    RemoveProperty(BackupKey);
}

void CrownRushEventManager::ResetAfterLogout() {
    LogManager::Debug(LogTags::Events, "CrownRushEventManager is reset after logout.");
    RemoveProperty(BackupKey);
}

}  // namespace tamrik
