/*
 * Asks for a smaller screen, then lets two routines race to report the outcome. One checks the
 * width each frame, the other waits two seconds. They share a flag, and the first to set it makes
 * the report.
 */
#include "core/screen/ScreenResolutionScaler.h"

#include <algorithm>
#include <memory>

#include "core/LogManager.h"
#include "core/Task.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

namespace tamrik {

namespace {

engine::Routine WaitForResolutionChange(ScreenResolutionScaler::OnComplete onComplete, bool* reported) {
    for (;;) {
        if (engine::Screen::width() == ScreenResolutionScaler::targetWidth()) {
            co_yield engine::WaitEndOfFrame();
            // Tested after the wait, because the time-out may have reported during it.
            if (!*reported) {
                *reported = true;
                if (onComplete) onComplete("Resolution Changed", 0.0f);
            }
            co_return;
        }
        co_yield engine::WaitNextFrame();
    }
}

engine::Routine WaitForResolutionTimeout(ScreenResolutionScaler::OnComplete onComplete, bool* reported) {
    co_yield engine::WaitSeconds(2.0);
    if (*reported) co_return;
    *reported = true;
    // The stored key makes later calls to SetResolution stop at their first check.
    engine::SettingsStore::SetInt(ScreenResolutionScaler::kTimeoutKey, 1);
    if (onComplete) onComplete("Resolution Timeout", 2.0f);
}

}  // namespace

void ScreenResolutionScaler::SetResolution(OnComplete onComplete) {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (w <= 800 || engine::SettingsStore::HasKey(kTimeoutKey)) {
        if (onComplete) onComplete("Resolution Not Changed", 0.0f);
        return;
    }
    // 1920x1080 becomes 1536x864. A width of 900 would give 720, so it is raised to 800.
    s_targetWidth = int(std::max(float(w) * 0.8f, 800.0f));
    // Multiplied before dividing to keep the proportions, in 64 bits so the product cannot
    // overflow.
    s_targetHeight = int((long long)h * s_targetWidth / w);
    engine::Screen::SetResolution(s_targetWidth, s_targetHeight, true);
    LogManager::Debug(LogTags::InitialManager, "Set resolution to: {0}x{1}", s_targetHeight, s_targetWidth);
    Task(WaitForResolutionChange(onComplete, &s_resultReported), true, LifeTime::App, 0.0f);
    Task(WaitForResolutionTimeout(onComplete, &s_resultReported), true, LifeTime::App, 0.0f);
}

void ScreenResolutionScaler::ResetStatics() {
    s_targetWidth = 0;
    s_targetHeight = 0;
    s_resultReported = false;
}

}  // namespace tamrik
