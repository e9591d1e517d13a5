/*
 * Keeps a one-day challenge in step with the levels the player finishes. The challenge itself
 * lives in the event manager; methods here read it, change a copy and hand that back through
 * SaveChallengeData. Init subscribes to the level notices, and the Last* fields then hold the
 * result of the latest level for the UI until another level starts. Most queries rest on GetState,
 * which turns unlock level, time left, claim flag and progress into one value. Once no event has
 * time left, ShouldCreateNewDailyChallenge builds a new one from the weekday's config and feeds it
 * in as a local event.
 */
#include "meta/daily/DailyChallengeHelper.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "level/WLevelBalanceSystem.h"
#include "map/MapManager.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

namespace {
// May be null. Callers test the pointer, or first see a GetState other than None, which proves
// that both the manager and its ChallengeData exist.
DailyChallengeEventManager* Manager() { return GeneralEventManager::Instance().DailyChallenge(); }
}  // namespace

// The observers capture this, so they have to be gone from the notification center before the
// object is.
DailyChallengeHelper::~DailyChallengeHelper() { Unsubscribe(); }

void DailyChallengeHelper::Init() {
    // Also drops observers left from an earlier Init, so a repeated Init replaces them; a second
    // set would count one win twice.
    ClearLocalData();
    BuildMainConfig();
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    m_started = hub.AddLevelStartedObserver([this](LevelProgressType, int, bool) { OnLevelStarted(); });
    m_won = hub.AddLevelWonObserver([this](const EndLevelData& d) { OnLevelWon(d); });
    m_failed = hub.AddLevelFailedObserver([this](const EndLevelData& d) { OnLevelFailed(d); });
    m_subscribed = true;
}

// The flag lets this be called from the destructor and from ClearLocalData in any order: tokens
// are removed once per subscription, and before the first Init nothing happens.
void DailyChallengeHelper::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    hub.RemoveLevelStartedObserver(m_started);
    hub.RemoveLevelWonObserver(m_won);
    hub.RemoveLevelFailedObserver(m_failed);
}

// Besides resetting the results of the last level, this detaches from the level notices, so wins
// stop counting until Init runs again. The stored challenge is left alone.
void DailyChallengeHelper::ClearLocalData() {
    m_openDialogAfterLevel = false;
    ShouldPlayMapButtonCollectAnimation = false;
    LastWonLevel = 0;
    LastGainedAmount = 0;
    LastGainedAmountUncapped = 0;
    LastWonLevelType = LevelProgressType::Default;
    Unsubscribe();
}

void DailyChallengeHelper::BuildMainConfig() {
    m_config = DailyChallengeMainConfig{};
    m_config.Version = 1;
    // Odd days (Monday, Wednesday, Friday) ask for three-star wins, the other four for first-try
    // wins. The two numbers are targets by segment, picked with GetSegmentIndex. SegmentLevels
    // stays empty here.
    for (int day = 0; day < 7; ++day)
        m_config.ConfigMap[day] = DailyChallengeConfig{day % 2 == 1 ? DailyChallengeType::ThreeStar : DailyChallengeType::FirstTry, {4, 6}};
    m_built = true;
}

// Strictly greater: with UnlockLevel 23, the challenge opens once level 24 is reached.
bool DailyChallengeHelper::IsUnlocked() { return LevelHelper::Instance().GetMaxReachedCoreLevel() > UnlockLevel; }

DailyChallengeState DailyChallengeHelper::GetState() {
    if (!IsUnlocked()) return DailyChallengeState::None;
    DailyChallengeEventManager* m = Manager();
    // Time is tested before progress, so a completed challenge that has run out reads as None, not
    // Claim. With a target of 4, an amount of 3 gives Playing and 4 gives Claim.
    if (!m || !m->ChallengeData || m->ChallengeData->IsClaimed || LeftDuration() <= 0) return DailyChallengeState::None;
    return m->ChallengeData->CurrentAmount < m->ChallengeData->TargetAmount ? DailyChallengeState::Playing : DailyChallengeState::Claim;
}

DailyChallengeType DailyChallengeHelper::GetChallengeType() {
    return GetState() == DailyChallengeState::None ? DailyChallengeType::None : Manager()->ChallengeData->ChallengeType;
}
int DailyChallengeHelper::GetTargetAmount() { return GetState() == DailyChallengeState::None ? 0 : Manager()->ChallengeData->TargetAmount; }
int DailyChallengeHelper::GetCurrentAmount() { return GetState() == DailyChallengeState::None ? 0 : Manager()->ChallengeData->CurrentAmount; }

int64_t DailyChallengeHelper::LeftDuration() {
    DailyChallengeEventManager* m = Manager();
    return m && m->Duration() > 0 ? m->Duration() : 0;
}

// Reports the 50 reward coins for as long as the manager holds a claimed challenge, whatever time
// it has left.
int DailyChallengeHelper::GetUnsyncedBalance() {
    DailyChallengeEventManager* m = Manager();
    return m && m->ChallengeData && m->ChallengeData->IsClaimed ? RewardCoins : 0;
}

// Clears what the previous level left, so a dialog or collect animation can't be shown for the
// wrong level. Unlike ClearLocalData, it keeps the observers.
void DailyChallengeHelper::OnLevelStarted() {
    m_openDialogAfterLevel = false;
    ShouldPlayMapButtonCollectAnimation = false;
    LastWonLevel = 0;
    LastWonLevelType = LevelProgressType::Default;
    LastGainedAmount = 0;
    LastGainedAmountUncapped = 0;
}

bool DailyChallengeHelper::CountsLevel(const EndLevelData& d) {
    if (GetState() != DailyChallengeState::Playing) return false;
    // Levels of the Default type must lie above the unlock level and carry IsLastLevel; other
    // level types skip both tests.
    if (d.LevelType == LevelProgressType::Default && (d.LevelNo <= UnlockLevel || !d.IsLastLevel)) return false;
    return true;
}

// Works out the gain of one level and leaves it in the Last* fields. It doesn't change data;
// OnLevelWon adds the gain itself, while OnLevelFailed just logs.
void DailyChallengeHelper::CountLevelProgress(const EndLevelData& d, DailyChallengeData& data) {
    int gain = LastGainedAmount;
    switch (data.ChallengeType) {
        case DailyChallengeType::Rotor: gain = d.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Rotor); break;
        case DailyChallengeType::Tnt: gain = d.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Tnt); break;
        case DailyChallengeType::Puzzle: gain = d.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Puzzle); break;
        case DailyChallengeType::DoublePuzzle: gain = d.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::PuzzlePuzzleCombo); break;
        case DailyChallengeType::FirstTry: gain = d.FirstTry ? 1 : 0; break;
        case DailyChallengeType::ExtraMoves: gain = d.ExtraMovesLeft; break;
        case DailyChallengeType::ThreeStar: gain = d.StarsWon == 3 ? 1 : 0; break;
        default: break;
    }
    gain = std::max(0, gain);
    LastGainedAmountUncapped = gain;
    // The capped gain is what still fits: at 5 of 6, a gain of 3 leaves LastGainedAmountUncapped
    // at 3 and LastGainedAmount at 1.
    LastGainedAmount = std::min(gain, data.TargetAmount - data.CurrentAmount);
}

void DailyChallengeHelper::OnLevelWon(const EndLevelData& d) {
    if (!CountsLevel(d)) return;
    // A copy, so a refused save leaves the manager's challenge without the new amount.
    DailyChallengeData data = *Manager()->ChallengeData;
    data.LevelWonCount += 1;
    CountLevelProgress(d, data);
    data.CurrentAmount = std::min(data.TargetAmount, data.CurrentAmount + LastGainedAmount);
    if (!SaveChallengeData(data)) {
        // Not stored (logged): the win counts for nothing, and nothing is shown for it.
        LastGainedAmount = 0;
        LastGainedAmountUncapped = 0;
        return;
    }
    LogManager::Debug(LogTags::CHALLENGES,
                      "Daily Challenge Progress Success > Level: {0}, ChallengeType: {1}, ChallengeNo: {2}, Collected From Level: {3}, "
                      "Gained For Event: {4} Event Total: {5}",
                      d.LevelNo, DailyChallengeUtil::Name(data.ChallengeType), data.ChallengeNo, LastGainedAmountUncapped,
                      LastGainedAmount, data.CurrentAmount);
    // GetState looks at the manager's challenge, not at the local copy, so this test has to follow
    // the save to see the new amount.
    if (GetState() == DailyChallengeState::Claim) {
        m_openDialogAfterLevel = true;
        LastWonLevel = d.LevelNo;
        LastWonLevelType = d.LevelType;
    } else if (ShouldShowFirstWinDialog(data)) {
        m_openDialogAfterLevel = true;
        // Writing the limit itself (20) makes ShouldShowFirstWinDialog fail its shown < 20 test
        // from now on, so the dialog is asked for once.
        StoreProperty(KeyFirstWinDialog, std::to_string(FirstWinLimit));
    }
    if (LastGainedAmount > 0) ShouldPlayMapButtonCollectAnimation = true;
}

// Saves nothing: the gain is computed for the log line, which reports 0 gained for the event and
// the unchanged total.
void DailyChallengeHelper::OnLevelFailed(const EndLevelData& d) {
    if (!CountsLevel(d)) return;
    DailyChallengeData data = *Manager()->ChallengeData;
    CountLevelProgress(d, data);
    LogManager::Debug(LogTags::CHALLENGES,
                      "Daily Challenge Progress Failed > Level: {0}, ChallengeType: {1}, ChallengeNo: {2}, Collected From Level: {3}, "
                      "Gained For Event: {4} Event Total: {5}",
                      d.LevelNo, DailyChallengeUtil::Name(data.ChallengeType), data.ChallengeNo, LastGainedAmountUncapped, 0,
                      data.CurrentAmount);
}

bool DailyChallengeHelper::ShouldShowFirstWinDialog(const DailyChallengeData& data) {
    // CurrentAmount already includes this win, so subtracting the gain gives the amount before it.
    // 1 - 1 = 0 is a first win; 2 - 1 = 1 is not.
    if (LastGainedAmount <= 0 || data.CurrentAmount - LastGainedAmount > 0) return false;
    const std::string stored = SimpleDbPropertyDao::Instance().FindValueByKey(KeyFirstWinDialog, std::string("0")).value_or("0");
    int shown = 0;
    // Text that doesn't parse as a number counts as 0, meaning the dialog was not shown yet.
    try {
        shown = std::stoi(stored);
    } catch (...) {
        shown = 0;
    }
    return shown < FirstWinLimit;
}

bool DailyChallengeHelper::ShouldCreateNewDailyChallenge() {
    DailyChallengeEventManager* m = Manager();
    // Only the time left decides, so a claimed challenge still blocks a new one until its event
    // runs out.
    if (m && m->Duration() > 0) return false;
    return CreateLocalDailyChallengeEvent();
}

std::optional<DailyChallengeConfig> DailyChallengeHelper::GetTodayConfig() {
    // Allows a call before Init; CreateNewChallengeData relies on this, as GetSegmentIndex answers
    // -1 until the config is built.
    if (!m_built) BuildMainConfig();
    const int day = int(TimeHelper::GetLocalTimeWithServerDiff().DayOfWeek());
    return m_config.ConfigMap[size_t(day)];
}

int DailyChallengeHelper::GetSegmentIndex() {
    if (!m_built) return -1;
    const int level = LevelHelper::Instance().GetLeaderboardLevel();
    for (size_t i = 0; i < m_config.SegmentLevels.size(); ++i)
        if (level < m_config.SegmentLevels[i]) return int(i);
    // With no SegmentLevels the loop is skipped: levels up to MaxLevel give 0 (target 4), levels
    // beyond it give 1 (target 6).
    return int(m_config.SegmentLevels.size()) + (level > LevelHelper::MaxLevel ? 1 : 0);
}

std::optional<DailyChallengeData> DailyChallengeHelper::CreateNewChallengeData() {
    const std::optional<DailyChallengeConfig> config = GetTodayConfig();
    if (!config) {
        LogManager::Error(LogTags::CHALLENGES, "Can't get Today's config");
        return std::nullopt;
    }
    const int index = GetSegmentIndex();
    // Guards the lookup below against -1 and against a segment that has no target listed.
    if (index < 0 || index >= int(config->TargetBySegment.size())) {
        LogManager::Error(LogTags::CHALLENGES, "TodayType: {0} SegmentIndex: {1}", DailyChallengeUtil::Name(config->ChallengeType), index);
        return std::nullopt;
    }
    return DailyChallengeData(config->ChallengeType, config->TargetBySegment[size_t(index)]);
}

bool DailyChallengeHelper::CreateLocalDailyChallengeEvent() {
    const std::optional<DailyChallengeData> data = CreateNewChallengeData();
    const DateTime now = DateTime::Now();
    // Seconds until the next local midnight, which becomes the event's duration. At 22:00 that is
    // 7200; at 23:40 it is 1200, under the 1800 limit, so no challenge is made that late.
    const int64_t left = DateTimeExtensions::TotalSeconds(now.Date().AddDays(1)) - DateTimeExtensions::TotalSeconds(now);
    if (left < LastHalfHour) return false;
    zorbel::protobuf::message::EventData event;
    event.set_id(LocalEventId);
    event.set_type(GeneralEventManager::DAILY_CHALLENGE);
    event.set_duration(left);
    event.set_minlevel(LevelHelper::Instance().GetLeaderboardLevel());
    event.set_maxlevel(10000);
    event.set_version(1);
    event.set_minclientversion(1);
    event.set_maxclientversion(10000);
    event.set_filter(15);
    event.set_data(data ? data->ToJson() : std::string("null"));
    EventDataHelper::Instance().UpdateLocalEventsFromBackend({event});
    PindleGame::instance().Event("DailyChallengeEvent", "0");
    return true;
}

void DailyChallengeHelper::UpdateChallengeData(const DailyChallengeData& data) {
    DailyChallengeEventManager* m = Manager();
    // Has to come before the save, which may fill ChallengeData and hide that the challenge is
    // new.
    if (m && !m->ChallengeData) LogManager::Debug(LogTags::CHALLENGES, "[Creating New Daily Challenge]");
    SaveChallengeData(data);
    LogManager::Debug(LogTags::CHALLENGES, data.ToString());
}

// Passing nullopt clears the challenge, as ClearChallengeData does. Without a manager the result
// is false.
bool DailyChallengeHelper::SaveChallengeData(const std::optional<DailyChallengeData>& data) {
    DailyChallengeEventManager* m = Manager();
    return m && m->UpdateDailyChallengeData(data);
}

void DailyChallengeHelper::ClearChallengeData() {
    SaveChallengeData(std::nullopt);
    m_openDialogAfterLevel = false;
    ShouldPlayMapButtonCollectAnimation = false;
    LastWonLevel = 0;
    LastGainedAmount = 0;
    LastGainedAmountUncapped = 0;
    LastWonLevelType = LevelProgressType::Default;
}

// Tests neither target nor time left, so callers must check for the Claim state first. Once
// stored, GetState turns to None and GetUnsyncedBalance to 50.
bool DailyChallengeHelper::Claim() {
    DailyChallengeEventManager* m = Manager();
    if (!m || !m->ChallengeData) return false;
    DailyChallengeData data = *m->ChallengeData;
    data.IsClaimed = true;
    if (!SaveChallengeData(data)) return false;
    PindleGame::instance().Event("DailyChallengeEvent", "1");
    return true;
}

bool DailyChallengeHelper::ShouldShowTutorial() {
    // The presence of the key is what counts, not its value.
    return GetState() != DailyChallengeState::None && !SimpleDbPropertyDao::Instance().FindValueByKey(KeyTutorial);
}

void DailyChallengeHelper::SetTutorialShowed() { StoreProperty(KeyTutorial, "1"); }

void DailyChallengeHelper::TryToShowTutorial() {
    if (!MapManager::GetCurrentMapManager()) return;
    DialogManager::EnqueueMapJob(DialogManager::MapQueuedJob::DailyChallengeTutorialOnIdle);
}

bool DailyChallengeHelper::ShouldShowEgoWarning(LevelProgressType type, int level, int starsReached) {
    if (GetState() != DailyChallengeState::Playing) return false;
    // On Default levels the warning applies just to the player's current level, not to replays of
    // other ones.
    if (type == LevelProgressType::Default && level != LevelHelper::Instance().GetLeaderboardLevel()) return false;
    switch (GetChallengeType()) {
        case DailyChallengeType::FirstTry: return WLevelBalanceSystem::GetNUmberOfFailsForLevel(level) == -1;
        // All three stars are already reached, so there is a three-star win to lose.
        case DailyChallengeType::ThreeStar: return starsReached > 2;
        default: return false;
    }
}

}  // namespace tamrik
