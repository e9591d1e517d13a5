/*
 * Turns newly won stars into a capped inventory balance, and draws and grants the reward tables of
 * chests. A star notification reaches HandleNewStarWon and then AddStars, which raises the balance
 * until the chest becomes claimable. ShuffleRewards draws a table without granting it; the caller
 * keeps that table and hands it to ClaimStarChest, which grants it and takes the chest's stars
 * off. ChestHelper is a separate singleton, created on first use, that keeps two chest values in
 * the synced property store and builds further tables from the highest won level.
 */
#include "meta/chests/StarChestHelper.h"

#include <algorithm>
#include <memory>

#include "app/HelperLocator.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/DataGuard.h"
#include "data/DatabaseManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "map/MapTutorial.h"

namespace tamrik {

// The observer registered in Init captures this object, so it has to be removed before the object
// goes.
StarChestHelper::~StarChestHelper() { Reset(); }

void StarChestHelper::Init() {
    // A repeated Init drops the earlier observer first; with two registered, one win would be
    // counted twice.
    if (IsInitialized) Reset();
    IsInitialized = true;
    Dto = StarChestDto{};
    m_token = HelperLocator::GetNotificationCenter().AddNewStarWonObserver(
        [this](int level, int before, int now) { HandleNewStarWon(level, before, now); });
    m_subscribed = true;
}

void StarChestHelper::Reset() {
    // Lets Reset run again, as the destructor does after an explicit Reset, without handing the
    // same token back twice.
    if (!m_subscribed) return;
    m_subscribed = false;
    HelperLocator::GetNotificationCenter().RemoveNewStarWonObserver(m_token);
}

int StarChestHelper::StarCount() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Stars); }

void StarChestHelper::SetStarCount(int count) { InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, count, true, true); }

void StarChestHelper::HandleNewStarWon(int level, int previousStars, int newStars) {
    const LevelProgressType type = WMetaData::levelProgressType;
    // Stars count once the highest reached core level is at least 2, and not at all for the
    // Marketing progress type.
    if (LevelHelper::Instance().GetMaxReachedCoreLevel() < 2 || type == LevelProgressType::Marketing) return;
    AddStars(newStars - previousStars, level, type);
}

void StarChestHelper::AddStars(int stars, int level, LevelProgressType type) {
    // A replay that does not beat the earlier best gives a difference of 0 or less and stops here.
    // Once 20 stars are in, further wins are dropped until the chest is claimed.
    if (stars <= 0 || IsStarChestClaimable()) return;
    Dto = StarChestDto{stars, level, type};
    // At most 19 stars are in at this point, so a win of 3 gives 22, exactly the cap.
    const int balance = std::min(StarCount() + stars, StarCap);
    SetStarCount(balance);
    // The early return above ruled out a chest that was already full, so this holds just when the
    // new stars cross 20, and the notification is raised once for that chest.
    if (IsStarChestClaimable()) {
        NotificationPending = true;
        ClaimableChestSeen = false;
    }
    LogManager::Debug(LogTags::STAR_CHEST, "StarChest > Star Win: {0}, Star Count: {1}", stars, balance);
}

namespace {
std::vector<InventoryItemType> StartBoosters(int highest) {
    // With isMainland set the list is empty, and ShuffleRewards then leaves the start booster out.
    if (WGameSettings::isMainland) return {};
    std::vector<InventoryItemType> list{InventoryItemType::StartRocket, InventoryItemType::StartBomb};
    if (!WGameSettings::IsItemLocked(InventoryItemType::StartRocket, highest)) list.push_back(InventoryItemType::StartRocket);
    if (!WGameSettings::IsItemLocked(InventoryItemType::StartBomb, highest)) list.push_back(InventoryItemType::StartBomb);
    return list;
}
std::vector<InventoryItemType> ZorbelBoosters(int highest) {
    std::vector<InventoryItemType> list;
    for (InventoryItemType t : {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire, InventoryItemType::ZorbelTwister})
        if (!WGameSettings::IsItemLocked(t, highest)) list.push_back(t);
    return list;
}
}  // namespace

RewardTable StarChestHelper::ShuffleRewards() {
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    const int inbox = InboxDAO::Instance().GetCount();
    const int limit = WGameSettings::maxCanRewardLifeInboxCount;
    RewardTable table;
    // The repeats act as weights: three of the six entries are 20, two are 50 and one is 100.
    static const std::vector<int> coins{20, 20, 20, 50, 50, 100};
    table.Add(InventoryItemType::Coins, Statistics::RandomElement(coins));
    const std::vector<InventoryItemType> start = StartBoosters(highest);
    const std::vector<InventoryItemType> zorbel = ZorbelBoosters(highest);
    // With a limit of 50 and 60 messages in the inbox, lives are still drawn when isMainland is
    // set, since 60 is below 100, and not otherwise.
    const bool lives = inbox < limit || (WGameSettings::isMainland && inbox < 2 * limit);
    if (lives) {
        table.Add(InventoryItemType::GiftedLife, 5);
        // Beside the lives goes one booster, a start booster just when no zorbel one is unlocked.
        // Without lives, the branch below gives one of both kinds to make up for them.
        if (!zorbel.empty()) table.Add(Statistics::RandomElement(zorbel), 1);
        else if (!start.empty()) table.Add(Statistics::RandomElement(start), 1);
    } else {
        if (!zorbel.empty()) table.Add(Statistics::RandomElement(zorbel), 1);
        if (!start.empty()) table.Add(Statistics::RandomElement(start), 1);
    }
    if (table.size() < 3 && inbox < limit) table.Add(InventoryItemType::GiftedLife, 5);
    return table;
}

void StarChestHelper::ClaimStarChest(const RewardTable& table) {
    GrantRewards(table);
    // The balance drops before the claim is announced, so an observer that reads StarCount already
    // sees the next chest's stars.
    ResetStarCount();
    HelperLocator::GetNotificationCenter().TriggerStarChestClaimed();
    // A player who has opened a chest needs no lesson on opening one.
    MapTutorial::CompleteStarChestOpenTutorial();
    LogManager::Debug(LogTags::STAR_CHEST, "Starchest claim success.");
}

void StarChestHelper::GrantRewards(const RewardTable& table) {
    for (const auto& [type, amount] : table) {
        switch (type) {
            // The amount of a Life entry plays no part here: one Refill is made whatever the
            // number.
            case InventoryItemType::Life: LifeStatusHelper::Instance().Refill(); break;
            case InventoryItemType::UnlimitedLife: LifeStatusHelper::Instance().AddUnlimitedLife(float(amount)); break;
            // Gifted lives become inbox messages, one per life, instead of an inventory balance;
            // an amount of 5 asks for five messages.
            case InventoryItemType::GiftedLife:
                AddInboxLives("Star Chest", 4, 4, amount, "Adding life from star chest. Current counts are: Daily:{0} Social:{1}");
                break;
            default: InventoryHelper::Instance().AddItemAmount(type, amount, true); break;
        }
    }
}

void StarChestHelper::ResetStarCount() {
    // A balance of 22 leaves 2 for the next chest; a balance below 20 ends at 0 and not below it.
    const int left = std::max(0, StarCount() - StarChestCollectCount);
    SetStarCount(left);
    // ClaimableChestSeen keeps its value here; AddStars clears it when the next chest fills.
    NotificationPending = false;
    LogManager::Debug(LogTags::STAR_CHEST, "Reset star count, new count: {0}", left);
}

// ---- ChestHelper ----

namespace {
std::unique_ptr<ChestHelper> g_chest;
constexpr const char* kMirlChest = "MirlChest";
constexpr const char* kChest = "Chest";
}  // namespace

ChestHelper& ChestHelper::Instance() {
    if (!g_chest) g_chest.reset(new ChestHelper());
    return *g_chest;
}

// References taken from Instance before this call are no longer valid; the next Instance call
// builds a new object, whose constructor runs the clean-up of old keys again.
void ChestHelper::ResetStatics() { g_chest.reset(); }

ChestHelper::ChestHelper() { RemoveUnusedEntries(); }

void ChestHelper::RemoveUnusedEntries() {
    SimpleDbPropertyDao& store = SimpleDbPropertyDao::Instance();
    for (const char* key : {"StarChest_Available_Time", "StarChest_Old_Available_Time", "StarChest_Marked"})
        if (store.FindValueByKey(key)) RemoveProperty(key);
}

int ChestHelper::GetCurrentMirlChestLevel() {
    SimpleSyncPropertiesDAO& sync = SimpleSyncPropertiesDAO::Instance();
    const std::optional<std::string> v = sync.FindValueByKey(kMirlChest);
    if (v) {
        try {
            size_t used = 0;
            const int n = std::stoi(*v, &used);
            // stoi stops at the first character that is no digit, so "12abc" yields 12 with 2 of 5
            // characters used and is refused, as is a negative number. Text without digits or out
            // of range throws, and also ends at the warning.
            if (used == v->size() && n >= 0) return n;
        } catch (...) {
        }
        LogManager::Warning(LogTags::STAR_CHEST, "The stored chest level \"{0}\" does not read; it starts again at 0", *v);
    }
    // A missing or unreadable level is replaced by an unsynced "0", so this getter can write to
    // the store.
    StoreSyncProperty(kMirlChest, "0", 0);
    return 0;
}

// With a stored level of 23 the next chest level is 23 / 10 * 10 + 10 = 30, so the chest is there
// once level 29 is won.
bool ChestHelper::UserHasMirlChest() { return LevelHelper::Instance().GetHighestLevelUserWon() + 1 >= GetNextMirlChestLevel(); }

void ChestHelper::UpdateLevelMirlChestId() {
    // Storing the level after the highest won one moves the goal on: with 29 won it stores 30, and
    // the next chest level becomes 40.
    StoreSyncProperty(kMirlChest, std::to_string(LevelHelper::Instance().GetHighestLevelUserWon() + 1), 0);
}

bool ChestHelper::StarChestAvailable() { return LevelHelper::Instance().GetHighestLevelUserWon() > 1; }

// The chest level is written unsynced on the device ("MirlChest"); the server's acceptance
// marks it, and "Chest" holds the value the server has.
bool ChestHelper::IsMirlChestSynced() {
    SimpleSyncPropertiesDAO& sync = SimpleSyncPropertiesDAO::Instance();
    return sync.IsKeySynced(kChest) && sync.IsKeySynced(kMirlChest);
}

void ChestHelper::ChestUploaded(int32_t sent) {
    // A level changed while the upload was on its way stays unsynced.
    if (GetCurrentMirlChestLevel() == sent) SyncChestsFromBackend(sent);
    else StoreSyncProperty(kChest, std::to_string(sent), 1);
}

// The server's chest level becomes the device's, both marked synced.
void ChestHelper::SyncChestsFromBackend(std::optional<int32_t> chest) {
    // Read before the transaction opens, because GetCurrentMirlChestLevel may itself write to the
    // store.
    const int32_t value = chest ? *chest : GetCurrentMirlChestLevel();
    // Both or neither: a synced "Chest" beside an unsynced level would never be sent again.
    GuardWrite(LogTags::STAR_CHEST, "Storing the server's chest level", [&] {
        SimpleSyncPropertiesDAO& sync = SimpleSyncPropertiesDAO::Instance();
        DbTransaction tx;
        sync.UpdateOrCreateValueByKey(kChest, std::to_string(value), 1);
        sync.UpdateOrCreateValueByKey(kMirlChest, std::to_string(value), 1);
        tx.Commit();
    });
}

// Drops the back end's value alone; the device's level under "MirlChest" stays.
void ChestHelper::Reset() { RemoveSyncProperty(kChest); }

namespace {
std::vector<InventoryItemType> ChestStartBoosters(int highest) {
    std::vector<InventoryItemType> list;
    // The bomb's unlock level gates the whole list: the rocket is looked at just for players who
    // have reached it.
    if (highest < WGameSettings::BoosterStartBombUnlockLevel) return list;
    list.push_back(InventoryItemType::StartBomb);
    if (highest >= WGameSettings::BoosterStartRocketUnlockLevel) list.push_back(InventoryItemType::StartRocket);
    return list;
}
std::vector<InventoryItemType> ChestZorbelBoosters(int highest) {
    std::vector<InventoryItemType> list;
    // Level 9 opens ZorbelFire, 19 adds ZorbelBall and 29 adds ZorbelTwister.
    if (highest < 9) return list;
    list.push_back(InventoryItemType::ZorbelFire);
    if (highest > 18) list.push_back(InventoryItemType::ZorbelBall);
    if (highest > 28) list.push_back(InventoryItemType::ZorbelTwister);
    return list;
}
// A random element, or none from an empty list (a player below the unlock levels).
std::optional<InventoryItemType> Pick(const std::vector<InventoryItemType>& list) {
    if (list.empty()) return std::nullopt;
    return Statistics::RandomElement(list);
}
}  // namespace

RewardTable ChestHelper::GetStarChestRewards() {
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    RewardTable table;
    static const std::vector<int> coins{10, 15, 20};
    table.Add(InventoryItemType::Coins, Statistics::RandomElement(coins));
    const auto start = ChestStartBoosters(highest), zorbel = ChestZorbelBoosters(highest);
    const int lives = LifeStatusHelper::Instance().CurrentLifeData().LivesCount;
    // At 3 lives or fewer the table carries one booster, zorbel before start, and a Life entry
    // with the number missing up to 5: 1 life left gives an amount of 4.
    if (lives <= 3) {
        if (auto b = zorbel.empty() ? Pick(start) : Pick(zorbel)) table.Add(*b, 1);
        table.Add(InventoryItemType::Life, 5 - lives);
    } else if (!zorbel.empty()) {
        if (auto b = Pick(start)) table.Add(*b, 1);
        // Pick is read without a test because this branch is entered with a non-empty zorbel list.
        table.Add(*Pick(zorbel), 1);
    } else if (auto b = Pick(start)) {
        table.Add(*b, 1);
    }
    return table;
}

RewardTable ChestHelper::GetMirlChestRewards() {
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    RewardTable table;
    static const std::vector<int> coins{10, 15, 20, 25, 30};
    table.Add(InventoryItemType::Coins, Statistics::RandomElement(coins));
    // The two kinds share no type, so Add refuses neither; a kind with nothing unlocked is left
    // out, and the table holds one to three entries.
    if (auto b = Pick(ChestStartBoosters(highest))) table.Add(*b, 1);
    if (auto b = Pick(ChestZorbelBoosters(highest))) table.Add(*b, 1);
    return table;
}

RewardTable ChestHelper::GetTeamChestRewards() {
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    RewardTable table;
    static const std::vector<int> coins{200, 210, 220, 230, 240, 250};
    table.Add(InventoryItemType::Coins, Statistics::RandomElement(coins));
    // One draw sets both amounts, which add up to 8: a b of 5 means 3 start boosters and 5 zorbel
    // ones. When one kind is still locked its share is dropped, not moved to the other.
    const int b = 4 + Statistics::Next(2);
    if (auto s = Pick(ChestStartBoosters(highest))) table.Add(*s, 8 - b);
    if (auto z = Pick(ChestZorbelBoosters(highest))) table.Add(*z, b);
    return table;
}

}  // namespace tamrik
