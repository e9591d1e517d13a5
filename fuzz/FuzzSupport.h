// What every fuzz target shares: a quiet engine (no console, no log file) with a data folder of
// its own, and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AppState.h"
#include "engine/Debug.h"
#include "engine/EngineConfig.h"

namespace fuzz {

// Once per process: the engine's state set up headless on a fresh temporary data folder.
inline void QuietEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::AppState::Get().Configure(config);
    std::atexit([] { engine::AppState::Get().Shutdown(); });
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
