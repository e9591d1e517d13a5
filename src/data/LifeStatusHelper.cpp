#include "data/LifeStatusHelper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/SondryDateTime.h"
#include "data/DataGuard.h"
#include "data/DataLinks.h"
#include "data/InventoryHelper.h"
#include "data/OnceDataHelper.h"
#include "data/SimpleDbPropertyDao.h"

namespace tamrik {

namespace {
std::unique_ptr<LifeStatusHelper> g_instance;
constexpr LogTags kTag = LogTags::LifeStatusHelper;
constexpr const char* kKeyRefillBase = "life_dt";
constexpr const char* kKeyUnlimited = "life_u";
constexpr const char* kKeyPassedBeforeFocus = "life_bf";
constexpr const char* kKeyEarned = "life_in";
constexpr const char* kKeyEarnedTime = "life_in_time";

DoubleDate Now() { return SondryDateTime::Now(); }

// The pair moved by whole seconds (both parts, the online one only when set).
DoubleDate Shifted(DoubleDate date, int64_t seconds) {
    date.AddTime(TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond));
    return date;
}

// Whole seconds from `from` to `to`, truncated toward zero.
int64_t WholeSecondsBetween(const DoubleDate& from, const DoubleDate& to) { return (to - from).Ticks() / TimeSpan::TicksPerSecond; }

bool SameDate(const DoubleDate& a, const DoubleDate& b) { return a.OnlineDate == b.OnlineDate && a.OfflineDate == b.OfflineDate; }

// The device clock's lead over the server's clock now; none while the server's time is unknown.
std::optional<TimeSpan> DeviceLead(const DoubleDate& now) {
    if (!now.IsOnlineDateSet()) return std::nullopt;
    return now.OfflineDate - now.OnlineDate;
}

// A refill base read from the device clock alone, before the server's time was known, given its
// server-clock reading: the same moment, by the device clock's lead now. The base is what goes to
// the back end, and another device can only place it on its own clock by that reading. Unchanged
// while the server's time is unknown or when the reading would fall out of the date range.
bool CompleteWithServerClock(DoubleDate& base, const DoubleDate& now) {
    const std::optional<TimeSpan> lead = DeviceLead(now);
    if (!lead || base.IsOnlineDateSet() || !base.IsOfflineDateSet()) return false;
    try {
        base.OnlineDate = base.OfflineDate - *lead;
    } catch (const std::out_of_range&) {
        return false;
    }
    return base.IsOnlineDateSet();
}

// A refill base from the back end, kept by whichever device used the life: its device-clock
// part is that device's clock, which may run far from this one's. Its server-clock part is
// placed on this device's clock, so that the lives count the same whether the server's time is
// known here or not (a failed ping forgets it). Unchanged without both server readings.
DoubleDate OnThisDevice(DoubleDate base, const DoubleDate& now) {
    const std::optional<TimeSpan> lead = DeviceLead(now);
    if (!lead || !base.IsOnlineDateSet()) return base;
    try {
        base.OfflineDate = base.OnlineDate + *lead;
    } catch (const std::out_of_range&) {
    }
    return base;
}
}  // namespace

LifeStatusHelper& LifeStatusHelper::Instance() {
    if (!g_instance) g_instance.reset(new LifeStatusHelper());
    return *g_instance;
}

void LifeStatusHelper::ResetStatics() { g_instance.reset(); }

LifeStatusHelper::LifeStatusHelper() { ReInit(); }

std::optional<DoubleDate> LifeStatusHelper::ReadDate(const char* key) {
    auto text = GuardDb(kTag, "Reading a lives time", std::optional<std::string>(), [&] { return SimpleDbPropertyDao::Instance().FindValueByKey(key); });
    if (!text) return std::nullopt;
    try {
        return DoubleDate(*text);
    } catch (const std::exception&) {
        LogManager::Error(kTag, "The stored lives time {0}={1} cannot be read; it counts as absent.", key, *text);
        return std::nullopt;
    }
}

void LifeStatusHelper::StoreDate(const char* key, const DoubleDate& value) {
    GuardWrite(kTag, "Storing a lives time", [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(key, value.AsString()); });
}

void LifeStatusHelper::ReInit() {
    m_refillBase = DoubleDate();
    m_count = -1;
    m_unlimitedExpiry = ReadDate(kKeyUnlimited).value_or(DoubleDate());
    m_unlimitedDuration = InventoryHelper::Instance().GetItemAmount(InventoryItemType::UnlimitedLife);
    LogManager::Debug(kTag, "Unlimited life until: {0} with duration: {1}", m_unlimitedExpiry.AsString(), m_unlimitedDuration);
}

int32_t LifeStatusHelper::LoadLifeCount() {
    if (m_count < 0) m_count = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Life);
    return m_count;
}

bool LifeStatusHelper::SaveLifeCount(bool scheduleSync) {
    if (m_count < 0) m_count = 0;
    bool stored = InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, m_count, true, scheduleSync);
    LogManager::Debug(kTag, "Updating last count  as {0}", m_count);
    return stored;
}

void LifeStatusHelper::SaveRefillBase(bool recordDeviceTime, const std::optional<std::string>& serverText) {
    StoreDate(kKeyRefillBase, m_refillBase);
    LogManager::Debug(kTag, "Updating last life update as {0}", m_refillBase.AsString());
    if (recordDeviceTime) SondryDateTime::RecordTime(serverText);
}

LifeData LifeStatusHelper::CurrentLifeData() {
    int32_t count = LoadLifeCount();
    DoubleDate now = Now();
    if (m_refillBase.IsNotSet()) {
        if (auto stored = ReadDate(kKeyRefillBase)) m_refillBase = *stored;
    }
    if (CompleteWithServerClock(m_refillBase, now)) SaveRefillBase(false, std::nullopt);
    if (!m_refillBase.IsOfflineDateSet()) {
        m_refillBase = now;
        SaveRefillBase(true, std::nullopt);
        return LifeData{0, count};
    }
    if (count >= MaximumLifes) return LifeData{m_fillDuration, count};

    int64_t elapsed = WholeSecondsBetween(m_refillBase, now);
    int64_t periods = int64_t(std::floor(float(elapsed) / float(m_fillDuration)));
    if (periods >= 1) {
        count = int32_t(std::min<int64_t>(MaximumLifes, int64_t(count) + periods));
        int64_t remainder = elapsed % m_fillDuration;
        m_refillBase = Shifted(now, -remainder);
        // Every regenerated period counts for the earned-lives check, also those past the cap.
        OnceDataHelper::Instance().IncreaseKeyBy(kKeyEarned, int32_t(std::min<int64_t>(periods, INT32_MAX)));
        SaveRefillBase(true, std::nullopt);
        m_count = count;
        SaveLifeCount(true);
        return LifeData{int32_t(m_fillDuration - remainder), count};
    }
    if (elapsed >= 0) {
        m_clockBackCounter = 0;
        return LifeData{int32_t(m_fillDuration - elapsed), count};
    }
    // The device clock stands before the refill base: after three such readings in a row the
    // period is restarted from the progress saved at the last focus loss.
    if (m_clockBackCounter >= 3) {
        m_clockBackCounter = 0;
        int32_t passed = OnceDataHelper::Instance().FindValue(kKeyPassedBeforeFocus);
        m_refillBase = Shifted(now, -passed);
        SaveRefillBase(false, std::nullopt);
    }
    ++m_clockBackCounter;
    return LifeData{0, count};
}

bool LifeStatusHelper::UseLife() {
    if (GetUnlimitedLifeTime() >= 1) {
        LogManager::Debug(kTag, "Using from unlimited lifes. Exp:{0} Dur:{1}", m_unlimitedExpiry.AsString(), m_unlimitedDuration);
        return true;
    }
    LifeData data = CurrentLifeData();
    if (data.LivesCount < 1) return false;
    DoubleDate baseBefore = m_refillBase;
    if (data.LivesCount == MaximumLifes) {
        // The refill clock starts with the first life used.
        m_refillBase = Now();
        SaveRefillBase(true, std::nullopt);
    }
    m_count = data.LivesCount - 1;
    if (!SaveLifeCount(true)) {
        m_count = data.LivesCount;
        if (!SameDate(m_refillBase, baseBefore)) {
            m_refillBase = baseBefore;
            StoreDate(kKeyRefillBase, m_refillBase);
        }
        return false;
    }
    return true;
}

void LifeStatusHelper::IncreaseLife(bool scheduleSync) {
    m_count = std::min(MaximumLifes, LoadLifeCount() + 1);
    SaveLifeCount(scheduleSync);
}

void LifeStatusHelper::Refill() {
    LogManager::Debug(kTag, "Refilling life!");
    SondryDateTime::ResetTime();
    m_count = MaximumLifes;
    m_refillBase = Now();
    SaveLifeCount(true);
    SaveRefillBase(true, std::nullopt);
}

void LifeStatusHelper::AddUnlimitedLife(float hours) {
    if (!(hours > 0.0f)) return;
    int32_t seconds = int32_t(hours * 60.0f * 60.0f);
    DoubleDate now = Now();
    DoubleDate base = ReadDate(kKeyUnlimited).value_or(DoubleDate());
    // An expiry less than 120 s (30 s offline) ahead counts as passed.
    if (base.SmallerThan(now)) base = now;
    Refill();
    m_unlimitedExpiry = Shifted(base, seconds);
    StoreDate(kKeyUnlimited, m_unlimitedExpiry);
    auto& inventory = InventoryHelper::Instance();
    int32_t previous = inventory.GetItemAmount(InventoryItemType::UnlimitedLife);
    if (previous == 0) {
        DataLinks::Shell().MarkTime();
        previous = 2;
    }
    m_unlimitedDuration = seconds + previous;
    inventory.SetItemAmount(InventoryItemType::UnlimitedLife, m_unlimitedDuration, true, true);
}

int32_t LifeStatusHelper::GetUnlimitedLifeTime() {
    double untilExpiry = (m_unlimitedExpiry - Now()).TotalSeconds();
    double byRealTime = double(float(m_unlimitedDuration) - DataLinks::Shell().RealtimeSinceMark());
    double left = std::min({untilExpiry, byRealTime, double(MaxUnlimitedSeconds)});
    if (!(left > 0)) return 0;
    return int32_t(left);
}

void LifeStatusHelper::ResetUnlimitedLife() {
    LogManager::Debug(kTag, "Resetting unlimited life.");
    m_unlimitedExpiry = DoubleDate();
    StoreDate(kKeyUnlimited, m_unlimitedExpiry);
}

void LifeStatusHelper::UpdateUnlimitedLifeFromBackend(int32_t seconds, bool markUnsynced) {
    auto& inventory = InventoryHelper::Instance();
    if (seconds <= 0) {
        m_unlimitedExpiry = DoubleDate();
        m_unlimitedDuration = 0;
        GuardWrite(kTag, "Removing the unlimited lives", [] { SimpleDbPropertyDao::Instance().RemoveKey(kKeyUnlimited); });
        inventory.SetItemAmount(InventoryItemType::UnlimitedLife, 0, markUnsynced, true);
        return;
    }
    m_unlimitedExpiry = Shifted(Now(), seconds);
    Refill();
    StoreDate(kKeyUnlimited, m_unlimitedExpiry);
    DataLinks::Shell().MarkTime();
    m_unlimitedDuration = seconds;
    inventory.SetItemAmount(InventoryItemType::UnlimitedLife, seconds, markUnsynced, true);
}

void LifeStatusHelper::UpdateLifeAndTimeFromBackend(int32_t lives, const std::optional<std::string>& lifeTime) {
    m_count = lives;
    if (lifeTime) {
        try {
            m_refillBase = OnThisDevice(DoubleDate(*lifeTime), Now());
        } catch (const std::exception& e) {
            m_count = MaximumLifes;
            LogManager::Error(kTag, "Can not parse time from server: {0}", e.what());
        }
    }
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, std::max(m_count, 0), false, true);
    CurrentLifeData();
    SaveRefillBase(true, lifeTime);
}

void LifeStatusHelper::SaveBeforeFocus() {
    int32_t passed = m_fillDuration - CurrentLifeData().TimeLeft;
    LogManager::Debug(kTag, "Saving passed time as {0}", passed);
    OnceDataHelper::Instance().SetValue(kKeyPassedBeforeFocus, passed);
}

void LifeStatusHelper::ResetEarnedLifeCount() {
    LifeData data = CurrentLifeData();
    auto& once = OnceDataHelper::Instance();
    once.Remove(kKeyEarned);
    int32_t passed = std::max(m_fillDuration - data.TimeLeft, 0);
    once.SetValue(kKeyEarnedTime, passed + PassedTimeGrace);
    LogManager::Debug(kTag, "LifeHack earned life count is reset, and passed time saved as {0}.", passed);
}

int32_t LifeStatusHelper::EarnedLivesBetween(int64_t begin, int64_t end) {
    if (end - begin <= 0) return 0;
    return int32_t((end - begin) / DefaultNumberOfSecondsForRefill);
}

bool LifeStatusHelper::CheckEarnedLifeCountIsValid(int64_t serverTimeMillis) {
    auto& once = OnceDataHelper::Instance();
    int64_t passedTime = once.FindValue(kKeyEarnedTime);
    if (passedTime <= 0) passedTime = DefaultPassedTime;
    int64_t begin = std::max<int64_t>(SondryDateTime::RecordedServerTime() - passedTime, 0);
    int64_t end = serverTimeMillis / 1000;
    int32_t earned = once.FindValue(kKeyEarned);
    LogManager::Debug(kTag, "LifeHack control PassedTime:{0}, BeginTime:{1}, EndTime:{2}, EarnedLife:{3}", passedTime, begin, end, earned);
    return earned <= EarnedLivesBetween(begin, end);
}

void LifeStatusHelper::ResetLifeAfterHack() {
    m_count = 0;
    m_refillBase = Now();
    SaveLifeCount(true);
    SaveRefillBase(false, std::nullopt);
    ResetUnlimitedLife();
    LogManager::Debug(kTag, "Setting life count as 0.");
}

std::string LifeStatusHelper::GetSyncTime() {
    CurrentLifeData();
    return m_refillBase.AsString();
}

int32_t LifeStatusHelper::GetLifeFullRemainingSeconds() {
    // The count after regeneration, so that lives refilled meanwhile are not counted again.
    LifeData data = CurrentLifeData();
    if (data.LivesCount >= MaximumLifes) return 0;
    return data.TimeLeft + (MaximumLifes - 1 - data.LivesCount) * m_fillDuration;
}

}  // namespace tamrik
