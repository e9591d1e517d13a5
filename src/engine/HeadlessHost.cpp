/*
 * Drives the engine from a simulated clock: the constructor fixes the wall clock before booting
 * the world, and the destructor shuts the world down before giving the system clock back. Frames
 * advance the wall clock and the world by the same step.
 */
#include "engine/HeadlessHost.h"

#include <cmath>

#include "engine/AppState.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"
#include "engine/World.h"

namespace engine {

HeadlessHost::HeadlessHost(const EngineConfig& config) {
    EngineConfig cfg = config;
    cfg.headless = true;
    if (cfg.frameMicros > 0) m_frameSeconds = double(cfg.frameMicros) / 1e6;
    int64_t start = 0;
    int32_t offset = 0;
    const char* iso = cfg.clockIso.empty() ? kDefaultHeadlessClock : cfg.clockIso.c_str();
    if (!WallClock::ParseIso(iso, start, &offset)) {
        Debug::LogError(std::string("Bad clock text '") + iso + "', using the default instant");
        WallClock::ParseIso(kDefaultHeadlessClock, start, &offset);
    }
    WallClock::SetManual(start);
    WallClock::SetManualLocalOffset(offset);
    World::Get().Boot(cfg);
}

HeadlessHost::~HeadlessHost() {
    World::Get().Shutdown();
    WallClock::UseSystem();
}

void HeadlessHost::LoadScene(const std::string& name) { World::Get().LoadSceneNow(name); }

void HeadlessHost::RunFrame() {
    ++m_frames;
    m_elapsed += m_frameSeconds;
    int64_t target = static_cast<int64_t>(std::llround(m_elapsed * 1e6));
    // The step is the difference of rounded totals, so rounding errors never add up: at 1/60 s the
    // steps are 16667, 16666 and 16667 microseconds, exactly 50000 after three frames.
    int64_t dt = target - m_elapsedUs;
    m_elapsedUs = target;
    WallClock::Advance(dt);
    World::Get().RunFrame(dt);
}

void HeadlessHost::RunFrames(int n) {
    for (int i = 0; i < n && !quitRequested(); ++i) RunFrame();
}

void HeadlessHost::AdvanceSeconds(double seconds) {
    // The small allowance keeps a sum of frame times that ends a hair short of the target from
    // costing an extra frame.
    double end = m_elapsed + seconds - 1e-9;
    while (m_elapsed < end && !quitRequested()) RunFrame();
}

void HeadlessHost::SetFrameSeconds(double seconds) {
    if (seconds > 0) m_frameSeconds = seconds;
}

bool HeadlessHost::quitRequested() const { return AppState::Get().quitRequested; }

}  // namespace engine
