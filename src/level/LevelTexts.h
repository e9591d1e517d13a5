// Localized label texts of the level core ("gap_bonus", "great", ...). The game's text
// tables take these over once they are in place; until then a label shows its key.
#pragma once

#include <string>

namespace tamrik {

class LevelTexts {
public:
    static std::string Get(const std::string& key) { return key; }
};

}  // namespace tamrik
