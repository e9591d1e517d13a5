// The options every executable of the game understands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineConfig.h"

namespace engine {

// Bounds of the options' values. A run longer than these is almost surely a typing slip, and
// a run without end is what tests and benchmarks must never get by mistake.
constexpr long long kMaxFrames = 10'000'000;    // about 46 hours at 60 frames a second
constexpr double kMaxSeconds = 24.0 * 60 * 60;  // one day of game time
constexpr double kMinFrameTime = 0.001;
constexpr double kMaxFrameTime = 1.0;
constexpr int kMinScreenSide = 16;
constexpr int kMaxScreenSide = 8192;

struct RunOptions {
    EngineConfig config;
    int frames = -1;            // headless: frames to run (-1: until quit or --seconds)
    double seconds = -1;        // headless: simulated seconds to run
    int level = 0;              // open this level directly (0: normal start-up)
    int maxLevel = 0;           // the highest level --level takes (0: no upper bound); set before parsing
    std::string screenshot;     // PNG of the last frame
    bool help = false;
};

// Parses argv; returns false with a message for an unknown or malformed option, or a value
// outside its bounds. Every option takes its value as the next argument ("--level 7").
bool ParseCommandLine(int argc, char** argv, RunOptions& out, std::string& error);
const char* CommandLineHelp();

// Strict readers shared with the tools: the whole text must be the number, within bounds.
bool ParseWholeNumber(const std::string& text, long long min, long long max, long long& out);
bool ParseFiniteNumber(const std::string& text, double min, double max, double& out);

}  // namespace engine
