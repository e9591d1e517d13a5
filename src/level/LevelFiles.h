// Resource names of the level content, formed from the level, chapter, path and background
// numbers (decimal, no leading zeros; resource paths have no extension).
#pragma once

#include <string>

namespace tamrik {

class LevelFiles {
public:
    static std::string LevelResource(int level);
    static std::string ChapterResource(int chapter);
    static std::string PathResource(int pathIndex);
    // Backgrounds and their decoration files repeat every five: see DecorationIndex.
    static std::string BridgesResource(int backgroundIndex);
    static std::string AddonsResource(int backgroundIndex);
    static std::string BackgroundSpriteResource(int backgroundIndex);
    static std::string BridgeSpriteResource(const std::string& name);
    // Addon sprites sit in a folder per background number, not reduced.
    static std::string AddonSpriteResource(int backgroundIndex, const std::string& name);

    // ((background - 1) mod 5) + 1 with the truncating remainder: 1..5 for backgrounds from 1,
    // 0 for background 0.
    static int DecorationIndex(int backgroundIndex);
};

}  // namespace tamrik
