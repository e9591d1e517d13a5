// The record of a finished level that the level-won and level-failed dialogs build and pass
// to the event hub's listeners. The name, the extra moves and the tally of generated items
// are never filled in this game: listeners see no name, 0 extra moves and no items.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/LevelProgressType.h"

namespace tamrik {

enum class GeneratedSpecialItemType : int { Rotor = 0, Tnt = 1, Puzzle = 2, PuzzlePuzzleCombo = 3, None = 4 };

class EndLevelData {
public:
    LevelProgressType LevelType = LevelProgressType::Default;
    int32_t LevelNo = 0;
    std::string LevelName;
    bool IsLastLevel = false;
    // No failed try was recorded for the level.
    bool FirstTry = false;
    // Stars won by the final score, 0 to 3.
    int32_t StarsWon = 0;
    int32_t ExtraMovesLeft = 0;
    std::map<GeneratedSpecialItemType, int32_t> generatedSpecialItems;

    // No name, every flag false, every number 0, the Default progress and an empty tally.
    EndLevelData() = default;
    void Reset();
    void IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType type);
    // 0 for a type never counted.
    int32_t GetGeneratedSpecialItemCount(GeneratedSpecialItemType type) const;
};

}  // namespace tamrik
