// Start-up settings of the engine, from the command line, the environment or a test.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string dataDir;          // empty: the default folder (or a fresh temporary one when headless)
    int width = 720;              // logical screen size
    int height = 1280;
    int64_t frameMicros = 0;      // headless frame time; 0 = 1/60 s
    std::string clockIso;         // headless wall clock start; empty = a fixed default instant
    uint64_t seed = 0;            // engine random seed; 0 = 12345 headless, clock-based windowed
    std::string version = "1.0.0";
    std::string language;         // "EN"/"CH" or a locale; empty = from the environment
    // When another process holds the data folder: wait until it lets go (true), or boot
    // without it and report it through Application::dataFolderInUse (false).
    bool waitForDataFolder = false;
};

}  // namespace engine
