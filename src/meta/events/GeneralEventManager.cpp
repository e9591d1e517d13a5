/*
 * Keeps at most one manager per event type and routes eligible rows to it, making the manager on
 * first need. The typed getters also tidy up: an event whose time is over is dropped when asked
 * for, unless its manager refuses. A stored clock value shows when the device time was set back,
 * upon which events not yet joined are dropped. Pointers handed out are owned by the map and die
 * with the manager, so they should not be kept across calls.
 */
#include "meta/events/GeneralEventManager.h"

#include <vector>

#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/OnceDataHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/SpecialPackage.h"

namespace tamrik {

namespace {
std::unique_ptr<GeneralEventManager> g_instance;
// The clock is this base minus the current seconds, so it falls as time passes.
constexpr int64_t kClockBase = 2147483647;
}  // namespace

GeneralEventManager& GeneralEventManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<GeneralEventManager>();
    return *g_instance;
}

void GeneralEventManager::ResetStatics() { g_instance.reset(); }

void GeneralEventManager::Init() {
    LoadClock();
    m_managers.clear();
    // Runs before rows are taken up: if it clears the clock, the first row processed below starts
    // a fresh one.
    CheckDuration();
    ProcessEligibleEvents(0);
}

void GeneralEventManager::ProcessEligibleEvents(int32_t type) {
    // The rows are a separate list, so a manager may remove rows from the table while this loop
    // runs.
    for (const EventEntity& row : EventDataHelper::Instance().GetAllEligibleEvents())
        if (type == 0 || row.Type == type) ProcessData(row);
}

std::unique_ptr<AbstractEventManager> GeneralEventManager::CreateManager(int32_t type) {
    switch (type) {
        case CROWN_RUSH: return std::make_unique<CrownRushEventManager>();
        case SPECIAL_PACKAGE: return std::make_unique<SpecialPackageEventManager>();
        case STAR_TOURNAMENT: return std::make_unique<StarTournamentEventManager>();
        case MAP_TREASURE: return std::make_unique<TreasureEventManager>();
        case DAILY_CHALLENGE: return std::make_unique<DailyChallengeEventManager>();
        case FORTUNE_WHEEL: return std::make_unique<FortuneWheelEventManager>();
        default: return nullptr;
    }
}

void GeneralEventManager::ProcessData(const EventEntity& row) {
    // Rows of a type too high, or one CreateManager does not know, are ignored and stay in the
    // table.
    if (row.Type > MAX_EVENT_TYPE) return;
    auto it = m_managers.find(row.Type);
    if (it == m_managers.end()) {
        std::unique_ptr<AbstractEventManager> made = CreateManager(row.Type);
        if (!made) return;
        it = m_managers.emplace(row.Type, std::move(made)).first;
    }
    it->second->ProcessData(row);
    // A clock of 0 means it is not running; the first event taken up starts it.
    if (m_clock == 0) StartDurationClock();
}

void GeneralEventManager::ResetEvent(int32_t type, int32_t eventId) {
    auto it = m_managers.find(type);
    if (it == m_managers.end() || (eventId != 0 && it->second->EventId != eventId)) return;
    // The manager leaves the map before its Reset, so a lookup made meanwhile finds none, and it
    // is destroyed on return.
    std::unique_ptr<AbstractEventManager> manager = std::move(it->second);
    m_managers.erase(it);
    manager->Reset();
}

bool GeneralEventManager::TryResetEvent(int32_t type, int32_t eventId) {
    auto it = m_managers.find(type);
    // Nothing to drop counts as agreement; false means only that the manager refused.
    if (it == m_managers.end() || (eventId != 0 && it->second->EventId != eventId)) return true;
    if (!it->second->TryReset()) return false;
    m_managers.erase(it);
    return true;
}

void GeneralEventManager::ResetAndRemoveEvent(int32_t type, int32_t eventId) {
    ResetEvent(type, eventId);
    EventDataHelper::Instance().RemoveEvent(eventId);
}

void GeneralEventManager::StartDurationClock() {
    m_clock = kClockBase - DateTimeExtensions::NowInTotalSeconds();
    StoreProperty(KeyEventDuration, std::to_string(m_clock));
}

void GeneralEventManager::LoadClock() {
    m_clock = 0;
    // An older install kept the clock as a 32-bit number in the once store: it moves over.
    OnceDataHelper& once = OnceDataHelper::Instance();
    if (once.KeyExists(KeyEventDuration)) {
        // The old value goes only once the new one is stored.
        const int64_t old = once.FindValue(KeyEventDuration);
        if (old == 0 || StoreProperty(KeyEventDuration, std::to_string(old))) once.Remove(KeyEventDuration);
    }
    const std::optional<std::string> v = SimpleDbPropertyDao::Instance().FindValueByKey(KeyEventDuration);
    if (!v) return;
    try {
        size_t used = 0;
        const long long n = std::stoll(*v, &used);
        // Trailing characters void the value: "12x" leaves the clock at 0.
        if (used == v->size()) m_clock = n;
    } catch (...) {
    }
    if (m_clock == 0) LogManager::Warning(LogTags::Events, "The saved event clock \"{0}\" does not read; it starts again", *v);
}

void GeneralEventManager::ClearClock() {
    m_clock = 0;
    RemoveProperty(KeyEventDuration);
}

void GeneralEventManager::CheckDuration() {
    if (m_clock == 0) return;
    const int64_t current = kClockBase - DateTimeExtensions::NowInTotalSeconds();
    // The difference is how far the time went back: saved at second 1000 and checked at second 400
    // it is 600, while normal running gives a negative number.
    if (current - m_clock < RollbackLimit) return;
    LogManager::Warning(LogTags::Events, "GeneralEventManager decided to reset events because of time difference {0} - {1}", current,
                        m_clock);
    std::vector<int32_t> dropped;
    for (auto& [type, manager] : m_managers) {
        if (manager->TryReset()) {
            // Types are collected first, since erasing inside the loop would break the iteration
            // over the map.
            dropped.push_back(type);
            // Without this the next ProcessEligibleEvents would take the dropped event up again.
            EventDataHelper::Instance().UpdateEventEligibleStatus(manager->EventId, false);
        }
    }
    for (int32_t type : dropped) m_managers.erase(type);
    ClearClock();
}

void GeneralEventManager::SaveDuration() {
    // Stamps the present time over the old value, but never starts a clock that is not running.
    if (m_clock != 0) StartDurationClock();
}

void GeneralEventManager::Reset() {
    // The managers go first, as they write their row copies and remove claimed events before the
    // map and the helper are reset.
    for (auto& [type, manager] : m_managers) manager->ResetAfterLogout();
    ClearClock();
    m_managers.clear();
    EventDataHelper::Instance().Reset();
}

AbstractEventManager* GeneralEventManager::Peek(int32_t type) {
    auto it = m_managers.find(type);
    return it == m_managers.end() ? nullptr : it->second.get();
}

template <class M>
M* GeneralEventManager::GetManager(int32_t type) {
    AbstractEventManager* manager = Peek(type);
    if (!manager) return nullptr;
    if (manager->Duration() > 0) return static_cast<M*>(manager);
    // The special package goes without being asked. The id is passed by value, as the manager is
    // destroyed inside; TryResetEvent then finds nothing and the result is null.
    if (type == SPECIAL_PACKAGE) ResetAndRemoveEvent(SPECIAL_PACKAGE, manager->EventId);
    if (TryResetEvent(type, 0)) return nullptr;
    // A manager that refused is still returned with no time left, which lets a joined tournament
    // be claimed after its end.
    return static_cast<M*>(Peek(type));
}

CrownRushEventManager* GeneralEventManager::CrownRush() { return GetManager<CrownRushEventManager>(CROWN_RUSH); }
SpecialPackageEventManager* GeneralEventManager::SpecialPackage() { return GetManager<SpecialPackageEventManager>(SPECIAL_PACKAGE); }
StarTournamentEventManager* GeneralEventManager::StarTournament() { return GetManager<StarTournamentEventManager>(STAR_TOURNAMENT); }
TreasureEventManager* GeneralEventManager::MapTreasure() { return GetManager<TreasureEventManager>(MAP_TREASURE); }
DailyChallengeEventManager* GeneralEventManager::DailyChallenge() { return GetManager<DailyChallengeEventManager>(DAILY_CHALLENGE); }
FortuneWheelEventManager* GeneralEventManager::FortuneWheel() { return GetManager<FortuneWheelEventManager>(FORTUNE_WHEEL); }

}  // namespace tamrik
