// The options every executable of the game understands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineConfig.h"

namespace engine {

struct RunOptions {
    EngineConfig config;
    int frames = -1;            // headless: frames to run (-1: until quit or --seconds)
    double seconds = -1;        // headless: simulated seconds to run
    int level = 0;              // open this level directly (0: normal start-up)
    std::string screenshot;     // PNG of the last frame
    bool help = false;
};

// Parses argv; returns false with a message for an unknown or malformed option.
bool ParseCommandLine(int argc, char** argv, RunOptions& out, std::string& error);
const char* CommandLineHelp();

}  // namespace engine
