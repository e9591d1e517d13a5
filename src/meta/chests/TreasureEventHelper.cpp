/*
 * Works out where a treasure hunt stands, draws its rewards, grants them, and starts a local hunt
 * when one is due. The state is never stored: GetTreasureState derives it on each call from the
 * event manager and the player's level, and most queries go through it. The one thing kept here is
 * the drawn reward table, so CalculateRewards has to run before ClaimTreasureEvent, which grants
 * whatever that table holds. Changes are announced through the two events.
 */
#include "meta/chests/TreasureEventHelper.h"

#include <algorithm>

#include "app/PindleGame.h"
#include "app/ShellLinks.h"
#include "backend/SalesData.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/RandomGenerator.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"

namespace tamrik {

namespace {
// Null when there is no map treasure, so callers must test it or first establish a state other
// than None.
TreasureEventManager* Manager() { return GeneralEventManager::Instance().MapTreasure(); }
int Leaderboard() { return LevelHelper::Instance().GetLeaderboardLevel(); }

// Levels won since the start level; in the legends arena the core levels up to the last map
// level plus the league level number count.
int GetCurrentProgressOf(const TreasureEventManager& m, int level) {
    // On the map the target is the start level plus the total, so this is the levels gained since
    // the start. With start 50, total 10 and target 60, level 53 gives 53 + 10 - 60 = 3.
    if (!m.IsTreasureInLegendsArena()) return std::max(0, level + m.TotalLevelCount - m.GetTargetLevel());
    IShellMeta& meta = ShellLinks::Meta();
    const int league = meta.ChampionsLeagueCanPlay() ? meta.ChampionsLeagueLevelNo() : 0;
    // The level is capped at the last map level so that only league levels count beyond it. A
    // start four below the last map level, with the map finished and league level 6, gives 4 + 6 =
    // 10.
    return std::max(0, std::min(level, LevelHelper::MaxLevel) - m.StartLevel() + league);
}
}  // namespace

// A missing manager and a duration at or below zero both read as 0, so callers can treat 0 as run
// out.
int64_t TreasureEventHelper::LeftDuration() {
    TreasureEventManager* m = Manager();
    return m && m->Duration() > 0 ? m->Duration() : 0;
}

// The gate for the other queries: None covers a missing, throttled, claimed, unjoined or expired
// hunt and a player below its minimum level. The null test must stay first, since the later
// conditions dereference the manager.
TreasureEventState TreasureEventHelper::GetTreasureState() {
    TreasureEventManager* m = Manager();
    if (!m || m->IsThrottled() || m->DidClaim || !m->DidJoin() || LeftDuration() == 0) return TreasureEventState::None;
    const int level = Leaderboard();
    if (level < m->MinLevel()) return TreasureEventState::None;
    if (!m->IsTreasureInLegendsArena()) return level >= m->GetTargetLevel() ? TreasureEventState::Claim : TreasureEventState::Playing;
    // In the legends arena the chest is reached once the progress has made the full count.
    return GetCurrentProgressOf(*m, level) >= m->TotalLevelCount ? TreasureEventState::Claim : TreasureEventState::Playing;
}

bool TreasureEventHelper::ShouldShowInfoDialog() {
    TreasureEventManager* m = Manager();
    return GetTreasureState() == TreasureEventState::Playing && m && !m->DidSeeInfoDialog;
}

void TreasureEventHelper::SetInfoDialogAsShown() {
    if (TreasureEventManager* m = Manager()) m->DidSeeInfoDialog = true;
}

// A state other than None proves that the manager exists, which is why these getters dereference
// it without a test of their own. Outside a hunt they return 0.
int TreasureEventHelper::GetTotalLevelCount() { return GetTreasureState() == TreasureEventState::None ? 0 : Manager()->TotalLevelCount; }
int TreasureEventHelper::GetTargetLevel() { return GetTreasureState() == TreasureEventState::None ? 0 : Manager()->GetTargetLevel(); }
int TreasureEventHelper::GetTargetStage() { return GetTreasureState() == TreasureEventState::None ? 0 : Manager()->GetTargetStage(); }
bool TreasureEventHelper::IsTreasureInLegendsArena() {
    return GetTreasureState() != TreasureEventState::None && Manager()->IsTreasureInLegendsArena();
}

int TreasureEventHelper::GetCurrentProgress() {
    if (GetTreasureState() == TreasureEventState::None) return 0;
    return GetCurrentProgressOf(*Manager(), Leaderboard());
}

bool TreasureEventHelper::IsTreasureActiveOnLevelStop() {
    // The target level itself still counts as active. In the legends arena the target level is 0,
    // so a positive level makes this false.
    return GetTreasureState() != TreasureEventState::None && Leaderboard() <= GetTargetLevel();
}

bool TreasureEventHelper::WillPlayAutomaticClaimInLevel() {
    return !IsTreasureInLegendsArena() && GetTargetLevel() == LevelHelper::Instance().GetMaxReachedCoreLevel();
}

bool TreasureEventHelper::WillPlayAutomaticClaimInLegendsArena() {
    if (!IsTreasureInLegendsArena() || !LevelHelper::Instance().IsAllLevelsCompleted()) return false;
    const int league = ShellLinks::Meta().ChampionsLeagueLevelNo();
    const int stage = GetTargetStage();
    // A target stage of 1 is also met at league level 0; other stages need an exact match, so
    // stage 3 needs league level 3.
    return league == stage || (league == 0 && stage == 1);
}

// True when there is no usable hunt (none held, force closed or run out), or when a running one
// has not been joined by a player who has reached its minimum level.
bool TreasureEventHelper::ShouldAskForTreasure() {
    TreasureEventManager* m = Manager();
    if (!m || m->ForceClosed || LeftDuration() <= 0) return true;
    return !m->DidJoin() && Leaderboard() >= m->MinLevel();
}

// Rebuilds the member table and returns a reference to it, so the next call, Reset or
// DeleteTreasure changes what the caller sees. Without a manager the table is empty.
const RewardTable& TreasureEventHelper::CalculateRewards() {
    m_rewards.Clear();
    TreasureEventManager* m = Manager();
    if (!m) return m_rewards;
    // The sum is made in unsigned arithmetic because it may wrap, which signed addition must not
    // do; a negative id such as LocalEventId works too.
    const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(UserIdHelper::Instance().UserId()) + static_cast<uint32_t>(m->Id()));
    RandomGenerator random(seed);
    m_rewards.Add(InventoryItemType::Coins, m->CoinReward);
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    std::vector<InventoryItemType> boosters;
    // The pick depends on this list as well as on the seed: the order of the items, and which of
    // them the player has unlocked, decide what the same random number selects. Reordering them
    // would change the rewards of existing hunts.
    for (InventoryItemType t : {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire, InventoryItemType::ZorbelTwister})
        if (!WGameSettings::IsItemLocked(t, highest)) boosters.push_back(t);
    if (!boosters.empty()) m_rewards.Add(random.RandomElement(boosters), BoosterAmount);
    const int inbox = InboxDAO::Instance().GetCount();
    const int limit = WGameSettings::maxCanRewardLifeInboxCount;
    // Lives are given while the inbox is below the limit, or below twice the limit on mainland.
    // With a limit of 50 and 60 in the inbox, mainland still gives lives, while elsewhere an
    // unlocked start booster replaces them; at 100 mainland gives neither.
    if (inbox < limit || (WGameSettings::isMainland && inbox < 2 * limit)) {
        m_rewards.Add(InventoryItemType::TreasureLife, TreasureLifeAmount);
    } else if (!WGameSettings::isMainland) {
        std::vector<InventoryItemType> start;
        for (InventoryItemType t : {InventoryItemType::StartRocket, InventoryItemType::StartBomb})
            if (!WGameSettings::IsItemLocked(t, highest)) start.push_back(t);
        if (!start.empty()) m_rewards.Add(random.RandomElement(start), BoosterAmount);
    }
    LogManager::Debug(LogTags::TREASURE, "Calculated rewards for event {0}: seed: {1}", m->Id(), seed);
    return m_rewards;
}

// Setting DidClaim turns the state to None, so a second call stops at the first line and grants
// nothing. The mark is set before the event fires, so listeners already see the hunt as claimed.
// The reward table is not cleared and can still be passed to GrantRewards.
void TreasureEventHelper::ClaimTreasureEvent() {
    if (GetTreasureState() != TreasureEventState::Claim) return;
    GrantRewards(m_rewards);
    Manager()->DidClaim = true;
    OnTreasureChestClaimed.Invoke();
    LogManager::Debug(LogTags::TREASURE, "Treasure claimed.");
    PindleGame::instance().Event("MapTreasureEvent", "1");
}

void TreasureEventHelper::GrantRewards(const RewardTable& rewards) {
    PindleGame& plugin = PindleGame::instance();
    const double lifePrice = SalesData::Life.CostInCoins;
    for (const auto& [type, amount] : rewards) {
        switch (type) {
            case InventoryItemType::Coins:
                InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, amount, true);
                plugin.UMBonus(amount, 5);
                break;
            case InventoryItemType::Life:
                LifeStatusHelper::Instance().Refill();
                plugin.UMBonus("Life", amount, lifePrice, 5);
                break;
            case InventoryItemType::UnlimitedLife:
                plugin.UMBonus("UnlimitedLife", amount, lifePrice, 5);
                LifeStatusHelper::Instance().AddUnlimitedLife(float(amount));
                break;
            case InventoryItemType::TreasureLife:
                plugin.UMBonus("TreasureLife", amount, lifePrice, 5);
                AddInboxLives("Treasure Hunt", 3, 4, amount, "Adding life from treasure hunt. Current counts are: Daily:{0} Social:{1}");
                break;
            default: {
                const Package package = SalesData::GetBoosterPackage(type);
                // The reported price is the share of the package's cost: 3 items from a package of
                // 6 costing 600 give 3 * 600 / 6 = 300. A package count of 0 reports 0 instead of
                // dividing by it.
                const double price = package.Count != 0 ? double((amount * package.CostInCoins) / package.Count) : 0.0;
                plugin.UMBonus(InventoryItemTypeName(type), amount, price, 2);
                InventoryHelper::Instance().AddItemAmount(type, amount, true);
                break;
            }
        }
    }
}

void TreasureEventHelper::SetEvent(const TreasureEvent&) { OnTreasureEventUpdated.Invoke(); }

// Listeners are told before Init clears the drawn rewards, so they still find the old table. The
// event manager is not touched here.
void TreasureEventHelper::DeleteTreasure() {
    OnTreasureEventUpdated.Invoke();
    Init();
    LogManager::Debug(LogTags::TREASURE, "Treasure deleted.");
}

bool TreasureEventHelper::ShouldCreateLocalTreasure() {
    const int highest = LevelHelper::Instance().GetHighestLevelUserWon();
    if (highest < 8 || highest >= 2330) return false;
    // The existence of a manager is enough to block a new hunt, whatever its state, so a claimed
    // or expired one blocks too.
    if (GeneralEventManager::Instance().MapTreasure()) return false;
    return ShowCooldownPassed();
}

bool TreasureEventHelper::ShowCooldownPassed() {
    const std::optional<std::string> last = SimpleDbPropertyDao::Instance().FindValueByKey(KEY_LAST_SHOW_MAP_TREASURE);
    int64_t lastSeconds = 0;
    if (last) {
        try {
            size_t used = 0;
            const long long v = std::stoll(*last, &used);
            // stoll stops at the first character it cannot use, so "123abc" would read as 123;
            // comparing the used length rejects it. Text with no number or one out of range
            // throws, and all these cases leave 0.
            if (used == last->size()) lastSeconds = v;
        } catch (...) {
            lastSeconds = 0;
        }
    }
    // The comparison is strict, so exactly 43200 seconds is still too soon. A last time of 0 lies
    // decades back and always passes.
    return DateTimeExtensions::NowInTotalSeconds() - lastSeconds > ShowCooldown;
}

bool TreasureEventHelper::CreateLocalTreasureIfDue() {
    if (!ShouldCreateLocalTreasure()) return false;
    zorbel::protobuf::message::EventData hunt;
    hunt.set_id(LocalEventId);
    hunt.set_type(GeneralEventManager::MAP_TREASURE);
    hunt.set_duration(EventDuration);
    // The player's present level becomes the minimum, so the level test in GetTreasureState holds
    // from the start.
    hunt.set_minlevel(Leaderboard());
    hunt.set_maxlevel(10000);
    hunt.set_filter(15);
    hunt.set_version(1);
    hunt.set_minclientversion(1);
    hunt.set_maxclientversion(10000);
    EventDataHelper::Instance().UpdateLocalEventsFromBackend({hunt});
    // The cooldown runs from the start of the hunt, not its end. It is half the hunt's duration,
    // so it passes while the hunt may still be running, and then the manager test in
    // ShouldCreateLocalTreasure is what prevents a second one.
    StoreProperty(KEY_LAST_SHOW_MAP_TREASURE, std::to_string(DateTimeExtensions::NowInTotalSeconds()));
    PindleGame::instance().Event("MapTreasureEvent", "0");
    return true;
}

}  // namespace tamrik
