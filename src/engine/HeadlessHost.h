// Runs the engine without a window: fixed simulated frame time, one virtual clock for game
// time, real time and the wall clock. Used by tests, benchmarks and `tamrik --headless`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineConfig.h"

namespace engine {

class HeadlessHost {
public:
    explicit HeadlessHost(const EngineConfig& config = EngineConfig{});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Builds a registered scene at once (its Starts run in the next frame).
    void LoadScene(const std::string& name);
    void RunFrame();
    void RunFrames(int n);
    // Runs frames until at least `seconds` of real time have passed.
    void AdvanceSeconds(double seconds);
    // Runs frames until the predicate holds or `maxFrames` ran; returns whether it held.
    template <typename Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            RunFrame();
        }
        return pred();
    }
    void SetFrameSeconds(double seconds);
    double frameSeconds() const { return m_frameSeconds; }
    int64_t framesRun() const { return m_frames; }
    bool quitRequested() const;

private:
    double m_frameSeconds = 1.0 / 60.0;
    int64_t m_frames = 0;
    double m_elapsed = 0.0;    // exact simulated seconds
    int64_t m_elapsedUs = 0;   // what the engine has been given
};

// The instant headless runs start at unless told otherwise (a Monday, 10:00 UTC).
constexpr const char* kDefaultHeadlessClock = "2026-01-05T10:00:00Z";

}  // namespace engine
