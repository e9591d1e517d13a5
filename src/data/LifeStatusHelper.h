// The lives rule: 0 to 5 lives, one back every 1,200 s until there are 5, a level start
// uses one, and a time-limited unlimited-lives state makes level starts free. Counts live in
// the inventory, times in the property and once-operation tables, so that they survive
// restarts and reach the back end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/DoubleDate.h"
#include "core/LifeStatusResets.h"
#include "engine/StaticState.h"

namespace tamrik {

struct LifeData {
    int32_t TimeLeft = 0;
    int32_t LivesCount = 0;
};

class LifeStatusHelper {
public:
    static constexpr int32_t MaximumLifes = 5;
    static constexpr int32_t DefaultNumberOfSecondsForRefill = 1200;
    // Added to the passed time saved for the earned-lives check.
    static constexpr int32_t PassedTimeGrace = 300;
    // The passed time assumed when none was saved.
    static constexpr int32_t DefaultPassedTime = 2100;
    // The most unlimited-life seconds ever reported.
    static constexpr int32_t MaxUnlimitedSeconds = 1000000;

    static LifeStatusHelper& Instance();
    static void ResetStatics();

    // Forgets the refill base and the cached count and reads the unlimited-lives state again.
    void ReInit();
    // The lives after regeneration, with the seconds of the running period.
    LifeData CurrentLifeData();
    // Uses a life for a level start (free while unlimited lives last). False without a life,
    // or when the used life could not be stored.
    bool UseLife();
    void IncreaseLife(bool scheduleSync);
    void Refill();
    void AddUnlimitedLife(float hours);
    int32_t GetUnlimitedLifeTime();
    void ResetUnlimitedLife();
    void UpdateUnlimitedLifeFromBackend(int32_t seconds, bool markUnsynced);
    void UpdateLifeAndTimeFromBackend(int32_t lives, const std::optional<std::string>& lifeTime);
    // Keeps how far into the refill period the player is, for a clock moved back later.
    void SaveBeforeFocus();
    void ResetEarnedLifeCount();
    // Whether the lives earned since the last server time fit the server's clock.
    bool CheckEarnedLifeCountIsValid(int64_t serverTimeMillis);
    void ResetLifeAfterHack();
    // The refill base as text, after regeneration; sent with the inventory.
    std::string GetSyncTime();
    // Seconds until the lives are full (0 when they are).
    int32_t GetLifeFullRemainingSeconds();
    int32_t CurrentFillDuration() const { return m_fillDuration; }

    static int32_t EarnedLivesBetween(int64_t begin, int64_t end);

private:
    LifeStatusHelper();
    int32_t LoadLifeCount();
    bool SaveLifeCount(bool scheduleSync);
    void SaveRefillBase(bool recordDeviceTime, const std::optional<std::string>& serverText);
    std::optional<DoubleDate> ReadDate(const char* key);
    void StoreDate(const char* key, const DoubleDate& value);

    int32_t m_count = -1;
    DoubleDate m_refillBase;
    DoubleDate m_unlimitedExpiry;
    int32_t m_unlimitedDuration = 0;
    int32_t m_clockBackCounter = 0;
    int32_t m_fillDuration = DefaultNumberOfSecondsForRefill;
};

// What the clocks reset in the lives: installed behind LifeStatusResets while the database is
// open, so that a clock check reaches the lives even before anything else asked for them.
class LifeStatusHelperResets : public ILifeStatusResets {
public:
    void ResetUnlimitedLife() override { LifeStatusHelper::Instance().ResetUnlimitedLife(); }
    void ResetEarnedLifeCount() override { LifeStatusHelper::Instance().ResetEarnedLifeCount(); }
};

TAMRIK_RESET_STATICS(LifeStatusHelper);

}  // namespace tamrik
