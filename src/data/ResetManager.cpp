/*
 * Clears player data across many services inside one database transaction, so a step that throws
 * leaves the stored data as it was. ResetAll and WipeAll share ClearLocalData, and WipeAll adds
 * the tables and the stores outside the database. On failure both call DropCaches, since services
 * cleared before the throw would otherwise disagree with the restored rows.
 */
#include "data/ResetManager.h"

#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "data/DatabaseManager.h"
#include "data/FastPropertiesHelper.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/OnceDataHelper.h"
#include "data/PlayerPrefsText.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/TeamLeaderboardDAO.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"

namespace tamrik {

namespace {
constexpr LogTags kTag = LogTags::ResetManager;
}

void ResetManager::ClearLocalData() {
    FastPropertiesHelper::Instance().Reset();
    InventoryHelper::Instance().Reset();
    LevelHelper::Instance().Reset();
    UserSettings::Instance().Reset();
    UserIdHelper::Instance().Reset();
    OnceDataHelper::Instance().Reset();
    DataLinks::Backend().ResetFacebookFriendsHelper();
    DataLinks::Backend().ResetFBFriendsManager();
    DataLinks::Meta().ResetChests();
    DataLinks::Meta().ResetChampionsLeague();
    InboxDAO::Instance().Reset();
    DataLinks::Meta().ResetEvents();
    DataLinks::Meta().ResetDailyBonus();
}

void ResetManager::ClearTables() {
    PlayersLeaderboardDAO::Instance().RemoveAll();
    TeamLeaderboardDAO::Instance().RemoveAll();
    SimpleSyncPropertiesDAO::Instance().RemoveAll();
    SimpleDbPropertyDao::Instance().RemoveAll();
}

// The sync time stamp is carried across ResetStatics, so dropping the inventory cache leaves it
// unchanged. UserIdHelper keeps its instance and only discards its changes.
void ResetManager::DropCaches() {
    FastPropertiesHelper::ResetStatics();
    float syncStamp = InventoryHelper::DeltaInventorySyncTimeStamp;
    InventoryHelper::ResetStatics();
    InventoryHelper::DeltaInventorySyncTimeStamp = syncStamp;
    LevelHelper::ResetStatics();
    UserIdHelper::Instance().DiscardChanges();
}

bool ResetManager::ResetAll() {
    LogManager::Debug(kTag, "Removing all old data.");
    // The id is read before ClearLocalData resets UserIdHelper, because it names the inbox backup.
    // The backup must also come first, as ClearLocalData resets the inbox.
    int64_t userId = UserIdHelper::Instance().UserId();
    if (!InboxDAO::Instance().SaveToFile(std::to_string(userId))) {
        LogManager::Error(kTag, "The player data was not reset: the inbox of user {0} could not be kept.", userId);
        return false;
    }
    try {
        DbTransaction tx;
        ClearLocalData();
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        LogManager::Error(kTag, "Resetting the player data failed, nothing was removed: {0}", e.what());
        DropCaches();
        return false;
    }
}

bool ResetManager::WipeAll() {
    try {
        DbTransaction tx;
        ClearLocalData();
        ClearTables();
        tx.Commit();
    } catch (const std::exception& e) {
        LogManager::Error(kTag, "Wiping the player data failed, nothing was removed: {0}", e.what());
        DropCaches();
        return false;
    }
    // These steps cannot be rolled back with the transaction, so they wait until the commit has
    // succeeded. The log is reset last, which also removes messages written during the wipe.
    PlayerPrefsText::DeleteAll();
    DataLinks::Backend().ClearCloudData();
    LogManager::Reset();
    return true;
}

}  // namespace tamrik
