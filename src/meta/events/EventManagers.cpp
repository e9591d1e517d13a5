/*
 * Runs the timed events that keep player state. A row handed to ProcessData replaces the held one
 * unless the player has joined that, and AfterProcess then lets the subclass read its own state or
 * data from it. Rows are changed through EventDataHelper, while player state lies in the property
 * store under a key made of the event name and user id. A logout writes the held row as a
 * temporary copy, which InsertTempEvents later puts back into the table. Code that may outlive a
 * manager looks it up again through GeneralEventManager.
 */
#include "meta/events/EventManagers.h"

#include <nlohmann/json.hpp>

#include "app/PindleGame.h"
#include "backend/BackendCaller.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/DatabaseManager.h"
#include "data/InventoryItemType.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/events/EventCommands.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventNews.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/events/RewardCheck.h"

namespace tamrik {

namespace pb = zorbel::protobuf::message;

namespace {
// Empty fields are kept, so the count of parts is one more than the count of separators: "1::3"
// gives three parts, and an empty text gives one empty part. ParseState relies on this when it
// checks for four fields.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The whole text must be a number: "12x" stops after 2 of 3 characters and gives none, while an
// empty or too large text makes stoll throw and also gives none.
std::optional<int64_t> ParseLong(const std::string& text) {
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Must build the same key that ResetAfterLogout writes as TempPrefix + StateKey(): for user 17
// both give "TempStarTournament17".
std::string TempKey(const std::string& keyName) { return StatefulEventManager::TempPrefix + keyName + std::to_string(UserIdHelper::Instance().UserId()); }
}  // namespace

// ---- the family ----

std::string StatefulEventManager::StateKey() const {
    // The key saved by ProcessData wins; the current user id is read only before a first row was
    // taken.
    return m_stateKey.empty() ? KeyName() + std::to_string(UserIdHelper::Instance().UserId()) : m_stateKey;
}

int64_t StatefulEventManager::Duration() {
    if (!m_row) return 0;
    return std::max<int64_t>(0, m_row->EndTime - DateTimeExtensions::NowInTotalSeconds());
}

void StatefulEventManager::ProcessData(const EventEntity& row) {
    const int32_t id = row.Id.value_or(0);
    // An EventId of 0 means no event was taken yet. The same id again only refreshes the row,
    // without a reset. Another id is turned away while the held event is joined; otherwise the old
    // row and its state go first.
    if (EventId != 0 && id != EventId) {
        if (m_status == StatusJoined) return;
        LogManager::Debug(LogTags::Events, std::string(KeyName()) + " will remove old ({0}) event.", EventId);
        EventDataHelper::Instance().RemoveEvent(EventId);
        Reset();
    }
    EventId = id;
    LogManager::Debug(LogTags::Events, std::string(KeyName()) + " processed event for id={0}", EventId);
    m_row = row;
    m_stateKey = KeyName() + std::to_string(UserIdHelper::Instance().UserId());
    // Comes last because the overrides read EventId, m_row and the state key set just above.
    AfterProcess();
}

void StatefulEventManager::Reset() {
    LogManager::Debug(LogTags::Events, std::string(KeyName()) + " is reset.");
    // A state that cannot be removed (logged) stays under its event's id, which a later
    // event does not take for its own.
    RemoveProperty(StateKey());
}

bool StatefulEventManager::TryReset() {
    LogManager::Debug(LogTags::Events, std::string(KeyName()) + " try reset.");
    // Claimed and throttled refuse as well as joined, so the hub keeps those managers even when
    // their time is up.
    if (m_status == StatusError || m_status == StatusOpen) {
        Reset();
        return true;
    }
    return false;
}

void StatefulEventManager::ResetAfterLogout() {
    LogManager::Debug(LogTags::Events, std::string(KeyName()) + " is reset after logout.");
    // A claimed event leaves no copy behind, otherwise the next login would bring it back.
    if (m_status == StatusClaimed) {
        LogManager::Debug(LogTags::Events, std::string(KeyName()) + " will remove claimed ({0}) event.", EventId);
        EventDataHelper::Instance().RemoveEvent(EventId);
        Reset();
        return;
    }
    if (!m_row) return;
    try {
        LogManager::Debug(LogTags::Events, std::string(KeyName()) + " existing event will be stored as temp.");
        SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(TempPrefix + StateKey(), RowToJson(*m_row));
    } catch (const std::exception&) {
        LogManager::Warning(LogTags::Events, std::string(KeyName()) + " exception on storing temp event.");
    }
}

void StatefulEventManager::InsertTempEvents(const std::string& keyName, int32_t type) {
    const std::string key = TempKey(keyName);
    const std::optional<std::string> text = SimpleDbPropertyDao::Instance().FindValueByKey(key);
    if (!text) return;
    try {
        LogManager::Debug(LogTags::Events, keyName + " temp event will be stored into actual events table.");
        std::optional<EventEntity> row = RowFromJson(*text);
        // A copy of the wrong type is treated like one that does not read: the throw skips
        // RemoveKey, so the copy stays.
        if (!row || row->Type != type) throw std::runtime_error("not an event row of its type");
        EventDataHelper& events = EventDataHelper::Instance();
        // A row the back end sent again meanwhile is kept as it is.
        if (!events.Find(*row->Id)) events.CreateEventEntity(*row);
        GeneralEventManager::Instance().ProcessEligibleEvents(type);
        // The copy goes last, so an exception while the row is created or taken up leaves it for
        // another try.
        SimpleDbPropertyDao::Instance().RemoveKey(key);
    } catch (const std::exception&) {
        LogManager::Warning(LogTags::Events, keyName + " exception on restoring temp events.");
    }
}

std::string StatefulEventManager::RowToJson(const EventEntity& row) {
    nlohmann::ordered_json j;
    j["Id"] = row.Id.value_or(0);
    j["Type"] = row.Type;
    j["EndTime"] = row.EndTime;
    j["MinLevel"] = row.MinLevel;
    j["MaxLevel"] = row.MaxLevel;
    j["Version"] = row.Version;
    j["Eligible"] = row.Eligible;
    j["Data"] = row.Data.value_or("");
    j["Filter"] = row.Filter;
    return j.dump();
}

std::optional<EventEntity> StatefulEventManager::RowFromJson(const std::string& text) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // Id, Type and EndTime must be present, as at() throws without them and the result is
        // none. The other fields fall back to 0 or an empty text.
        EventEntity row(j.at("Id").get<int32_t>(), j.at("Type").get<int32_t>(), j.at("EndTime").get<int64_t>(),
                        j.value("MinLevel", 0), j.value("MaxLevel", 0), j.value("Filter", 0), j.value("Version", 0),
                        j.value("Eligible", 0), j.value("Data", std::string()));
        return row;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int32_t StatefulEventManager::AnnouncementLevel() { return LevelHelper::Instance().GetMaxReachedCoreLevel(); }

bool StatefulEventManager::ShouldShowAnnouncementPopup() {
    // The time left must be more than 10800 seconds, which is three hours: with exactly 10800 left
    // the popup no longer shows.
    return AnnouncementLevel() >= MinLevel() && Duration() > AnnouncementTime && m_isNewEvent;
}

void StatefulEventManager::AnnouncementPopupAnimationPlayed() {
    m_isNewEvent = false;
    DidShowInfoPopupAutomatically = true;
}

// ---- star tournament ----

int32_t StarTournamentEventManager::AnnouncementLevel() { return LevelHelper::Instance().GetHighestLevelUserWon() + 1; }

void StarTournamentEventManager::AnnouncementPopupAnimationPlayed() {
    StatefulEventManager::AnnouncementPopupAnimationPlayed();
    IsInfoDialogShowed = true;
    // Stored by event id, so ParseState can set IsInfoDialogShowed again when a new manager takes
    // up the same tournament.
    EventNews::MarkAnnounced(GeneralEventManager::STAR_TOURNAMENT, EventId);
}

void StarTournamentEventManager::ParseState() {
    // A tournament the player was told of stays told, whichever manager runs it; another
    // tournament taken up by this manager is news again.
    IsInfoDialogShowed = EventNews::Announced(GeneralEventManager::STAR_TOURNAMENT, EventId);
    // Fields start from zero because a manager can take up a second tournament, and the values of
    // the first must not leak into it.
    m_status = StatusError;
    m_throttled = false;
    m_groupId = 0;
    m_rank = 0;
    const std::optional<std::string> state = SimpleDbPropertyDao::Instance().FindValueByKey(StateKey());
    LogManager::Debug(LogTags::Events, "StarTournament is parsed as {0}", state.value_or(""));
    // No stored state means this player has not met the event before, so it counts as new and a
    // zero state is written.
    if (!state) {
        m_isNewEvent = true;
        PersistState();
        return;
    }
    const std::vector<std::string> f = Split(*state, EventDataHelper::Deliminator);
    if (f.size() == 4) {
        const std::optional<int64_t> id = ParseLong(f[0]), status = ParseLong(f[1]), group = ParseLong(f[2]), rank = ParseLong(f[3]);
        if (id && status && group && rank) {
            m_status = int32_t(*status);
            // A joined state is kept even under another id. With EventId 42, "41:2:900:3" still
            // gives group 900 and rank 3, whereas "41:3:900:3" is a finished older event: it
            // becomes new and is stored as "42:0:0:0".
            if (*id == EventId || m_status == StatusJoined) {
                m_groupId = *group;
                m_rank = int32_t(*rank);
                return;
            }
            m_isNewEvent = true;
            m_status = StatusError;
            PersistState();
            return;
        }
        m_status = StatusError;
    }
    // Reached when the text lacks four fields or one is not a number. It is overwritten with
    // status 0, and the event is not marked as new.
    PersistState();
}

void StarTournamentEventManager::PersistState() {
    // The field order id, status, group, rank must match ParseState, for example "42:2:900:3".
    const std::string state = std::to_string(EventId) + EventDataHelper::Deliminator + std::to_string(m_status) +
                              EventDataHelper::Deliminator + std::to_string(m_groupId) + EventDataHelper::Deliminator +
                              std::to_string(m_rank);
    if (StoreProperty(StateKey(), state))
        LogManager::Debug(LogTags::Events, "StarTournament state is persist as {0} for key {1}.", state, StateKey());
}

void StarTournamentEventManager::UpdateFromBackend(const pb::StStatusResponseMessage& message) {
    m_throttled = false;
    // A different group makes the old status void. Going from group 5 to 6 with a joined answer
    // thus counts as a fresh join and raises the info popup below. A group of 0 means none was
    // known yet.
    if (m_groupId != 0 && m_groupId != message.groupid()) {
        m_status = StatusError;
        m_rank = 0;
    }
    const int32_t old = m_status;
    m_groupId = message.groupid();
    if (old < StatusJoined && message.status() == StatusJoined) ShouldShowInfoPopup = true;
    // The claim button needs the player to be joined both before and after this answer, with no
    // time left. An answer that first reports the join raises only the info popup.
    if (old == StatusJoined && message.status() == StatusJoined && Duration() == 0) ShouldShowClaimButton = true;
    m_status = message.status();
    m_rank = message.rank();
    // An answer without members keeps the earlier leaderboard. If there has never been one, the
    // popup is held back, as it would have nothing to list.
    if (message.members_size() > 0) m_leaderboard.assign(message.members().begin(), message.members().end());
    if (m_leaderboard.empty()) ShouldShowInfoPopup = false;
    PersistState();
}

void StarTournamentEventManager::MarkClaimed() {
    ShouldShowClaimButton = false;
    m_status = StatusClaimed;
    DidShowInfoPopupAutomatically = true;
    PersistState();
}

void StarTournamentEventManager::ClaimRewards(std::function<void(bool)> onResult) {
    const int32_t eventId = EventId;
    // The callback holds the event id instead of this manager, and marks the claim only if the
    // same event still runs. A joined tournament is still found after its time is up, because
    // TryReset refuses to drop it.
    BackendCaller::Instance().Send({std::make_shared<StClaimCommand>(m_groupId, [onResult, eventId](bool success) {
        if (onResult) onResult(success);
        if (!success) return;
        // The manager may have gone while the claim was on its way.
        if (StarTournamentEventManager* m = GeneralEventManager::Instance().StarTournament(); m && m->EventId == eventId) m->MarkClaimed();
    })});
}

void StarTournamentEventManager::ContinueRewards() {
    BackendCaller::Instance().Send({std::make_shared<StClaimCommand>(m_groupId, nullptr)});
    // Marks the claim at once, without waiting for the answer; ClaimRewards marks it only on
    // success.
    MarkClaimed();
}

std::optional<std::vector<StarTournamentEventManager::RewardItem>> StarTournamentEventManager::GetRewards() {
    try {
        const nlohmann::json j = nlohmann::json::parse(m_row && m_row->Data ? *m_row->Data : std::string());
        std::vector<RewardItem> items;
        for (const nlohmann::json& r : j.at("rewards")) {
            // A missing field throws and voids the whole list, while an item that cannot be
            // granted is only skipped.
            RewardItem item{r.at("id").get<int32_t>(), r.at("amount").get<int32_t>(), r.at("rank").get<int32_t>()};
            if (!IsGrantableItem(item.id, item.amount)) {
                LogManager::Error(LogTags::Events, "StarTournament reward refused: item {0} amount {1}", item.id, item.amount);
                continue;
            }
            items.push_back(item);
        }
        return items;
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::Events, "Error parsing StarTournament Rewards Error:{0} Stack:{1}", e.what(), "");
        return std::nullopt;
    }
}

// ---- daily challenge ----

std::optional<DailyChallengeData> DailyChallengeEventManager::GetDailyChallengeData() {
    // None stands for both no row and a row without data, so ChallengeData is then empty too.
    if (!m_row || !m_row->Data) return std::nullopt;
    return DailyChallengeData::FromJson(*m_row->Data);
}

bool DailyChallengeEventManager::UpdateDailyChallengeData(const std::optional<DailyChallengeData>& data) {
    if (!data) return RemoveTreasureEvent();
    if (!m_row) return false;
    // The copy in memory changes only with the stored row: a refused write leaves the
    // progress the player sees as it is stored.
    EventEntity row = *m_row;
    row.Data = data->ToJson();
    if (!EventDataHelper::Instance().UpdateEventEntity(row)) return false;
    // Inside a transaction (a claim with its coins) the copy changes once that is stored; the
    // manager running this event then takes it.
    DbTransaction::WhenStored([id = EventId, row = std::move(row), data](bool stored) {
        DailyChallengeEventManager* m = GeneralEventManager::Instance().DailyChallenge();
        // If another event has taken over meanwhile, writing this row would put the old event's
        // data under the new id.
        if (!stored || !m || m->EventId != id) return;
        m->m_row = row;
        m->ChallengeData = data;
    });
    return true;
}

bool DailyChallengeEventManager::RemoveTreasureEvent() {
    return m_row && EventDataHelper::Instance().RemoveEvent(m_row->Id.value_or(0));
}

// ---- stage arithmetic ----

int StagedEventManager::GetTargetLevel() const {
    // A hunt that starts in the arena has a target stage and no target level. From level 2330 with
    // 10 levels the target is 2340, still on the map; from 2335 it would be 2345, so the level is
    // 0.
    if (StartStage > 0) return 0;
    const int t = MinLevel() + TotalLevelCount;
    return t <= LevelHelper::MaxLevel ? t : 0;
}

int StagedEventManager::GetTargetStage() const {
    // Counterpart of GetTargetLevel: a start at stage 7 with 10 levels gives stage 17. From map
    // level 2335 the sum 2345 passes the last map level by 5, so the target is stage 5.
    if (StartStage > 0) return StartStage + TotalLevelCount;
    const int t = MinLevel() + TotalLevelCount;
    return t <= LevelHelper::MaxLevel ? 0 : t - LevelHelper::MaxLevel;
}

// True in the same cases in which GetTargetStage counts in stages, so the two conditions must
// change together.
bool StagedEventManager::IsTreasureInLegendsArena() const { return StartStage > 0 || MinLevel() + TotalLevelCount > LevelHelper::MaxLevel; }

void TreasureEventManager::RemoveTreasureEvent() {
    if (m_row) EventDataHelper::Instance().RemoveEvent(m_row->Id.value_or(0));
}

bool FortuneWheelEventManager::UpdateFortuneWheelData(const std::optional<std::string>& prizeJson) {
    if (!prizeJson) {
        RemoveFortuneWheelEvent();
        return true;
    }
    if (!m_row) return false;
    // As the daily challenge: the prizes in memory are the stored ones.
    EventEntity row = *m_row;
    row.Data = *prizeJson;
    if (!EventDataHelper::Instance().UpdateEventEntity(row)) return false;
    m_row = std::move(row);
    return true;
}

bool FortuneWheelEventManager::ShouldCreatFortuneWheelChallenge() {
    // Asking the hub also drops a wheel whose time is up, which makes room for the next one.
    if (GeneralEventManager::Instance().FortuneWheel()) return false;
    // A missing or unreadable time counts as 0, so the wheel is due. The gap must exceed 86400
    // seconds: at exactly one day it is not due yet.
    const int64_t last = ParseLong(SimpleDbPropertyDao::Instance().FindValueByKey(KeyLastShow).value_or("0")).value_or(0);
    if (DateTimeExtensions::NowInTotalSeconds() - last <= ShowInterval) return false;
    CreateLocalFortuneWheelEvent(FortuneWheelHelper::PrizeTableToJson(FortuneWheelHelper::CreateNewFortuneWheelPrizeData()));
    return true;
}

void FortuneWheelEventManager::AfterProcess() {
    // The row's wheel: wheel id 2, no cost, its time left read from the running wheel.
    FortuneWheelHelper& rules = FortuneWheelHelper::Instance();
    // The function captures nothing and asks the hub at each call, because the rules can outlive
    // this manager. None means that no wheel runs.
    rules.wheelDuration = []() -> std::optional<int64_t> {
        FortuneWheelEventManager* running = GeneralEventManager::Instance().FortuneWheel();
        if (!running) return std::nullopt;
        return running->Duration();
    };
    rules.Init(2, FortuneWheelHelper::ParsePrizeTable(PrizeData()), 0, FortuneWheelData(0, 0), false);
}

void FortuneWheelEventManager::CreateLocalFortuneWheelEvent(const std::string& prizeTableJson) {
    pb::EventData wheel;
    wheel.set_id(GeneralEventManager::FORTUNE_EVENT_ID);
    wheel.set_type(GeneralEventManager::FORTUNE_WHEEL);
    // The wheel lasts as long as the gap between two wheels, one day.
    wheel.set_duration(ShowInterval);
    wheel.set_version(1);
    wheel.set_minclientversion(1);
    wheel.set_maxclientversion(10000);
    wheel.set_filter(15);
    wheel.set_minlevel(WheelMinLevel);
    wheel.set_maxlevel(10000);
    wheel.set_data(prizeTableJson);
    // A wheel that cannot be stored is not started, and its show time is left as it was: it is
    // due again at the next look.
    if (!EventDataHelper::Instance().UpdateLocalEventsFromBackend({wheel})) return;
    PindleGame::instance().Event("FortuneWheelEvent", "0");
    // A new wheel starts its spins afresh: the last ad spin is forgotten and the VIP counter is
    // set to 2. KeyLastShow is what ShouldCreatFortuneWheelChallenge reads back.
    RemoveProperty(KeyLastSpinByAd);
    StoreProperty(KeyLastShow, std::to_string(DateTimeExtensions::NowInTotalSeconds()));
    StoreProperty(KeyVipSpins, "2");
}

void FortuneWheelEventManager::RemoveFortuneWheelEvent() {
    if (m_row) EventDataHelper::Instance().RemoveEvent(m_row->Id.value_or(0));
}

}  // namespace tamrik
