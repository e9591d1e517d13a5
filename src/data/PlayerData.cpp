/*
 * Takes the player-data layer down by resetting its singletons one after another. The calls run
 * from the services to the table objects they use and end with the database itself.
 */
#include "data/PlayerData.h"

#include "data/DatabaseManager.h"
#include "data/DownloadManager.h"
#include "data/FastPropertiesHelper.h"
#include "data/InboxDAO.h"
#include "data/InventoryDao.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/OnceDAO.h"
#include "data/OnceDataHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/TeamLeaderboardDAO.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "data/WPlayerPrefs.h"

namespace tamrik {

void PlayerData::ResetStatics() {
    // The order matters because Instance() rebuilds what was dropped: a helper still in use after
    // its table object was reset would bring that object back.
    LifeStatusHelper::ResetStatics();
    UserIdHelper::ResetStatics();
    UserSettings::ResetStatics();
    InventoryHelper::ResetStatics();
    LevelHelper::ResetStatics();
    FastPropertiesHelper::ResetStatics();
    OnceDataHelper::ResetStatics();
    DownloadManager::ResetStatics();
    WPlayerPrefs::ResetStatics();
    InboxDAO::ResetStatics();
    PlayersLeaderboardDAO::ResetStatics();
    TeamLeaderboardDAO::ResetStatics();
    InventoryDao::ResetStatics();
    OnceDAO::ResetStatics();
    SimpleSyncPropertiesDAO::ResetStatics();
    SimpleDbPropertyDao::ResetStatics();
    // Stays last, as the table objects above work on this database.
    DatabaseManager::ResetStatics();
}

}  // namespace tamrik
