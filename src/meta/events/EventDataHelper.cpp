#include "meta/events/EventDataHelper.h"

#include <algorithm>
#include <sstream>

#include "core/Constants.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/DataGuard.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/daily/DailyChallengeData.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/events/SpecialPackage.h"

namespace tamrik {

namespace pb = zorbel::protobuf::message;

namespace {
std::unique_ptr<EventDataHelper> g_instance;

constexpr int64_t kMaxDurationSeconds = 10LL * 365 * 86400;

bool IsBitSet(int32_t value, int bit) { return ((value >> bit) & 1) != 0; }

// The ids of the received-id text, each exactly.
bool ContainsId(const std::string& receivedIds, int32_t id) {
    std::stringstream in(receivedIds);
    std::string part;
    const std::string wanted = std::to_string(id);
    while (std::getline(in, part, EventDataHelper::Deliminator))
        if (part == wanted) return true;
    return false;
}

// The types the back end's list never withdraws: they are made on the device.
bool IsNeverReconciled(int32_t type) {
    return type == GeneralEventManager::SPECIAL_PACKAGE || type == GeneralEventManager::MAP_TREASURE ||
           type == GeneralEventManager::DAILY_CHALLENGE || type == GeneralEventManager::FORTUNE_WHEEL;
}
// Why a definition cannot be run, or empty when it can: a type the game does not know, or a
// wheel or a daily challenge whose data the popup cannot be built from.
std::string DefinitionProblem(const pb::EventData& data) {
    if (data.type() < GeneralEventManager::CROWN_RUSH || data.type() > GeneralEventManager::FORTUNE_WHEEL)
        return "its type " + std::to_string(data.type()) + " is unknown";
    if (data.type() == GeneralEventManager::FORTUNE_WHEEL && !FortuneWheelHelper::ParsePrizeTable(data.data()))
        return "it holds no prize table";
    if (data.type() == GeneralEventManager::DAILY_CHALLENGE && !DailyChallengeData::FromJson(data.data()))
        return "it holds no challenge";
    return {};
}
}  // namespace

EventDataHelper& EventDataHelper::Instance() {
    if (!g_instance) g_instance = std::make_unique<EventDataHelper>();
    return *g_instance;
}

void EventDataHelper::ResetStatics() { g_instance.reset(); }

std::vector<int32_t> EventDataHelper::UpdateEventsFromBackend(const std::vector<pb::EventData>& events, bool* allStored) {
    std::string received;
    std::vector<int32_t> taken;
    bool stored = true;
    if (!events.empty()) taken = Store(events, &received, &stored);
    // The stored rows are let go only after a list that was stored whole: an event whose new
    // version could not be written stays as it was until a later list is.
    if (stored) stored = GuardWrite(LogTags::Events, "Letting go of the events the back end no longer sends", [&] { ReconcileEvents(received); });
    else LogManager::Error(LogTags::Events, "The back end's events were not all stored; the stored ones are all kept until the next list.");
    if (allStored) *allStored = stored;
    return taken;
}

bool EventDataHelper::UpdateLocalEventsFromBackend(const std::vector<pb::EventData>& events) {
    // The device's own events: one that cannot be stored is not started (logged).
    return GuardWrite(LogTags::Events, "Storing the device's own events", [&] { Store(events, nullptr, nullptr); });
}

std::vector<int32_t> EventDataHelper::Store(const std::vector<pb::EventData>& events, std::string* receivedIds, bool* allStored) {
    std::vector<int32_t> taken;
    for (const pb::EventData& data : events) {
        const int32_t id = static_cast<int32_t>(data.id());
        if (receivedIds) *receivedIds += std::to_string(id) + Deliminator;
        if (!allStored) {
            StoreOne(data, receivedIds != nullptr, taken);
            continue;
        }
        // One event of the back end's list that cannot be stored is not taken up; the others are.
        if (!GuardWrite(LogTags::Events, ("Storing event " + std::to_string(id)).c_str(), [&] { StoreOne(data, true, taken); }))
            *allStored = false;
    }
    return taken;
}

void EventDataHelper::StoreOne(const pb::EventData& data, bool fromBackend, std::vector<int32_t>& taken) {
    const int32_t id = static_cast<int32_t>(data.id());
    const std::optional<EventEntity> stored = m_dao.FindByPrimaryKey(id);
    if (fromBackend && data.type() == GeneralEventManager::SPECIAL_PACKAGE && SpecialPackageRules::WasBought(id)) {
        LogManager::Debug(LogTags::Events, "Event ({0}) is a special package the player bought: not offered again.", id);
        return;
    }
    if (!IsNewOrChanged(stored, data)) return;
    // A definition of the back end's that cannot be run is refused, and a version stored
    // before stays as it was. The device's own are made whole.
    if (const std::string problem = fromBackend ? DefinitionProblem(data) : std::string(); !problem.empty()) {
        LogManager::Error(LogTags::Events, "Event ({0}) is refused: {1}", id, problem);
        return;
    }
    LogManager::Debug(LogTags::Events, "New or updated event ({0}) will be stored.", id);
    // A duration is never negative nor beyond ten years; an end time is kept in 64 bits.
    const int64_t duration = std::clamp<int64_t>(data.duration(), 0, kMaxDurationSeconds);
    const bool eligible = IsEligible(data);
    EventEntity row(id, data.type(), DateTimeExtensions::NowInTotalSeconds() + duration, data.minlevel(), data.maxlevel(),
                    data.filter(), data.version(), eligible ? 1 : 0, data.data());
    if (stored) m_dao.UpdateEntity(row);
    else m_dao.CreateEntity(row);
    if (eligible) {
        LogManager::Debug(LogTags::Events, "Event ({0}) is eligible to be processed.", id);
        GeneralEventManager::Instance().ProcessData(row);
        if (std::find(taken.begin(), taken.end(), row.Type) == taken.end()) taken.push_back(row.Type);
    }
}

bool EventDataHelper::IsNewOrChanged(const std::optional<EventEntity>& stored, const pb::EventData& data) {
    if (!stored) return true;
    if (stored->Version != data.version()) return true;
    if (stored->Eligible != 1) return false;
    const int64_t remaining = stored->EndTime - DateTimeExtensions::NowInTotalSeconds();
    return data.duration() < remaining - 5 || data.duration() > remaining + 5;
}

bool EventDataHelper::IsEligible(const pb::EventData& data) {
    const int client = WGameSettings::GetVersionNo();
    if (client < data.minclientversion()) return false;
    if (data.maxclientversion() != 0 && data.maxclientversion() < client) return false;
    if (data.type() != GeneralEventManager::STAR_TOURNAMENT) {
        const int32_t level = LevelHelper::Instance().GetHighestLevelUserWon() + 1;
        if (level < data.minlevel()) return false;
        if (data.maxlevel() != 0 && data.maxlevel() < level) return false;
    }
    const bool platform = (Constants::IsAndroid && IsBitSet(data.filter(), 3)) || (Constants::IsIOS && IsBitSet(data.filter(), 2));
    if (!platform) return false;
    return UserIdHelper::Instance().IsPaidUser ? IsBitSet(data.filter(), 1) : IsBitSet(data.filter(), 0);
}

void EventDataHelper::ReconcileEvents(const std::string& receivedIds) {
    const std::vector<EventEntity> rows = GetAllEvents();
    GeneralEventManager& hub = GeneralEventManager::Instance();
    for (const EventEntity& row : rows) {
        if (IsNeverReconciled(row.Type)) continue;
        const int32_t id = row.Id.value_or(0);
        if (ContainsId(receivedIds, id)) {
            if (row.Eligible == 0) hub.ResetEvent(row.Type, id);
            continue;
        }
        if (hub.TryResetEvent(row.Type, id)) {
            LogManager::Debug(LogTags::Events, "Event ({0}) will be removed.", id);
            m_dao.DeleteEntity(row);
        } else {
            LogManager::Debug(LogTags::Events, "Event ({0}) will be kept in the client.", id);
        }
    }
}

void EventDataHelper::CreateEventEntity(const EventEntity& row) {
    EventEntity copy = row;
    m_dao.CreateEntity(copy);
}

bool EventDataHelper::UpdateEventEntity(const EventEntity& row) {
    return GuardWrite(LogTags::Events, ("Storing event " + std::to_string(row.Id.value_or(0))).c_str(), [&] { m_dao.UpdateEntity(row); });
}

bool EventDataHelper::RemoveEvent(int32_t id) {
    return GuardWrite(LogTags::Events, ("Removing event " + std::to_string(id)).c_str(), [&] { m_dao.DeleteEntity(id); });
}

bool EventDataHelper::UpdateEventEligibleStatus(int32_t id, bool eligible) {
    return GuardWrite(LogTags::Events, ("Storing whether event " + std::to_string(id) + " runs").c_str(),
                      [&] { m_dao.UpdateEventEligibleStatus(id, eligible ? 1 : 0); });
}

std::vector<EventEntity> EventDataHelper::GetAllEligibleEvents() { return m_dao.FindAllEligibles().value_or(std::vector<EventEntity>{}); }

std::vector<EventEntity> EventDataHelper::GetAllEvents() { return m_dao.FindAll(); }

std::optional<EventEntity> EventDataHelper::Find(int32_t id) { return m_dao.FindByPrimaryKey(id); }

void EventDataHelper::Reset() { m_dao.RemoveAll(); }

}  // namespace tamrik
