// The designers' rules every level is checked against when it is shown in the level maker
// (and, over all levels, by the content test): ball budgets by level type, time limits, star
// spacing and caps, speeds, the chakra rate, flowers on the path file, one boss level every
// twentieth level, and the background of the level's chapter. A broken rule gives one error
// line; nothing is refused or corrected.
#pragma once

#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelElements.h"
#include "level/WLevel.h"

namespace tamrik {

class LevelChecks {
public:
    // The error lines of the rules a level breaks, in rule order. pathFile may be null when
    // the level's path file could not be read (the flower rule then fails). The rules on ball
    // budgets, stars and path speed are skipped in import mode.
    static std::vector<std::string> CheckLevel(int level, const WLevel& data, const LevelData& entry,
                                               const LevelElements* pathFile, bool importMode = false);
    // The background line when backgroundIndex is not the level's chapter, else empty.
    static std::string CheckBackground(int level, const WLevel& data);
    // Every line of both checks, each written to the error log. In import mode the rules
    // above are skipped and a background that is not the level's chapter is set to it
    // without a line.
    static std::vector<std::string> CheckAndLog(int level, WLevel& data, const LevelData& entry,
                                                const LevelElements* pathFile, bool importMode = false);
};

}  // namespace tamrik
