/*
 * Keeps the cheat report and the ping state that WaitHackCheck combines. PingSent opens the wait,
 * and Hacked(false) or ClearHackReport ends it; a held report keeps it open.
 */
#include "backend/LifeHackHelper.h"

#include "backend/BackendLinks.h"
#include "core/SondryDateTime.h"
#include "data/LevelHelper.h"

namespace tamrik {

bool LifeHackHelper::WaitHackCheck() {
    return s_featureFlag && SondryDateTime::RecordedServerTime() != 0 && (IsHacked() || !s_pingAnswered);
}

void LifeHackHelper::Hacked(bool hacked) {
    s_failedPingCount = 0;
    if (!hacked) {
        ClearHackReport();
        return;
    }
    s_restored = false;
    LifeHackData report;
    report.Level = LevelHelper::Instance().GetLeaderboardLevel();
    report.Stage = BackendLinks::Get().ChampionsLeagueLevelNo();
    // s_pingAnswered is left alone here, as the report by itself keeps WaitHackCheck waiting.
    s_hackReport = report;
}

void LifeHackHelper::ClearHackReport() {
    s_hackReport.reset();
    s_pingAnswered = true;
    s_restored = false;
}

bool LifeHackHelper::PingFailed() {
    s_pingAnswered = false;
    // Failures one and two give true; the third gives false and sets the count back to 0, so a
    // later failure starts a new series.
    const int32_t n = s_failedPingCount + 1;
    s_failedPingCount = n >= 3 ? 0 : n;
    return n < 3;
}

void LifeHackHelper::ResetStatics() {
    s_hackReport.reset();
    s_pingAnswered = false;
    s_failedPingCount = 0;
    s_featureFlag = false;
    s_restored = false;
    NeedHackCheck = false;
}

}  // namespace tamrik
