/*
 * Builds resource names by joining fixed folders with numbers or names, where bridge data, addon
 * data and background sprites first reduce their number with DecorationIndex and so share one
 * repeating cycle.
 */
#include "level/LevelFiles.h"

#include "level/WGameSettings.h"

namespace tamrik {

std::string LevelFiles::LevelResource(int level) { return "LevelData/Levels/level" + std::to_string(level); }
std::string LevelFiles::ChapterResource(int chapter) { return "LevelData/Chapters/chapter" + std::to_string(chapter); }
std::string LevelFiles::PathResource(int pathIndex) { return "LevelData/Paths/path" + std::to_string(pathIndex); }

int LevelFiles::DecorationIndex(int backgroundIndex) {
    // Subtracting 1 before the remainder keeps the cycle starting at 1: with a maximum of 5,
    // background 5 gives 4 % 5 + 1 = 5 and background 6 gives 1.
    return ((backgroundIndex - 1) % WGameSettings::maxMabBackground) + 1;
}

std::string LevelFiles::BridgesResource(int backgroundIndex) {
    return "GameData/BridgesData/Background" + std::to_string(DecorationIndex(backgroundIndex));
}
std::string LevelFiles::AddonsResource(int backgroundIndex) {
    return "GameData/AddonsData/Background" + std::to_string(DecorationIndex(backgroundIndex));
}
std::string LevelFiles::BackgroundSpriteResource(int backgroundIndex) {
    return "GameData/GameBackground/Background" + std::to_string(DecorationIndex(backgroundIndex));
}
std::string LevelFiles::BridgeSpriteResource(const std::string& name) { return "GameData/BridgesImage/" + name; }
std::string LevelFiles::AddonSpriteResource(int backgroundIndex, const std::string& name) {
    // The raw number is used here: background 7 takes its addon data from Background2 but its
    // sprites from Chapter7.
    return "GameData/AddonsImage/Chapter" + std::to_string(backgroundIndex) + "/" + name;
}

}  // namespace tamrik
