#include "level/WMetaData.h"

#include "core/LogManager.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
std::optional<std::map<int, LevelData>> g_allLevels;
}

void WMetaData::ResetStatics() {
    currentLevel = 31;
    isLevelEasier = 0;
    LevelStartType.clear();
    tutorialON = false;
    ScreenWorldWidth = 3.84f;
    ScreenWorldHeight = 6.83f;
    levelProgressType = LevelProgressType::Default;
    flowerCordinates.clear();
    shooterCordinates.clear();
    levelPlayedinSession = false;
    GamePlayLoaded = false;
    SelectedInGameBoosters.clear();
    HasWatchAdsBooster = HasWatchAdsBooster1 = HasWatchAdsBooster2 = HasWatchAdsBooster3 = false;
    WatchAdsRewardType = InventoryItemType::ZorbelBall;
    g_allLevels.reset();
}

std::map<int, LevelData>& WMetaData::GetAllLevelsData() {
    if (!g_allLevels) g_allLevels.emplace();
    return *g_allLevels;
}

void WMetaData::SetAllLevelsData(const std::map<int, LevelData>* table) {
    if (table) g_allLevels = *table;
}

bool WMetaData::HasLevelsData() { return g_allLevels.has_value(); }

std::map<int, LevelData> WMetaData::DeserializeLevelsDataFromJSON(int chapter) {
    std::map<int, LevelData> out;
    const std::string name = LevelFiles::ChapterResource(chapter);
    const auto& parts = WGameSettings::mapLevelParts;
    if (chapter < 1 || chapter >= static_cast<int>(parts.size())) {
        LogManager::Error(LogTags::LevelLoader, "Chapter file {0}: chapter {1} is not on the map", name, chapter);
        return out;
    }
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Chapter file {0} not found", name);
        return out;
    }
    std::vector<LevelData> entries;
    try {
        entries = LevelData::ParseChapter(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse chapter file {0}: {1}", name, std::string(e.what()));
        return out;
    }
    const int first = parts[chapter - 1] + 1;
    for (size_t i = 0; i < entries.size(); ++i) out[first + static_cast<int>(i)] = std::move(entries[i]);
    return out;
}

void WMetaData::AddChapterOf(int level) {
    auto& table = GetAllLevelsData();
    for (auto& [key, value] : DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(level))) table[key] = value;
}

LevelType WMetaData::GetCurrentLevelType() { return GetLevelType(currentLevel); }

LevelType WMetaData::GetLevelType(int level) {
    if (!g_allLevels) {
        g_allLevels = DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(level));
    }
    if (!g_allLevels->count(currentLevel)) AddChapterOf(currentLevel);
    auto it = g_allLevels->find(currentLevel);
    if (it == g_allLevels->end()) {
        LogManager::Error(LogTags::LevelLoader, "No level data for level {0}", currentLevel);
        return LevelType::NONE;
    }
    return it->second.levelType;
}

bool WMetaData::IsHardLevel() {
    LogManager::Debug(LogTags::Common, "IsHardLevel");
    if (!g_allLevels) g_allLevels = DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(currentLevel));
    if (!g_allLevels->count(currentLevel)) AddChapterOf(currentLevel);
    auto it = g_allLevels->find(currentLevel);
    if (it == g_allLevels->end()) {
        LogManager::Error(LogTags::LevelLoader, "No level data for level {0}", currentLevel);
        return false;
    }
    return it->second.hardLevel;
}

bool WMetaData::isLastLevelInMapPart() {
    for (int v : WGameSettings::mapLevelParts)
        if (v == currentLevel) return true;
    return false;
}

bool WMetaData::isLastLevelInMapPart(int level) { return WGameSettings::isLastLevelInMapPart(level); }

std::optional<LevelElements> WMetaData::LoadLevelElements(int pathIndex) {
    const std::string name = LevelFiles::PathResource(pathIndex);
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Path file {0} not found", name);
        return std::nullopt;
    }
    LevelElements elements;
    try {
        elements = LevelElements::FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse path file {0}: {1}", name, std::string(e.what()));
        return std::nullopt;
    }
    if (elements.paths.empty()) {
        LogManager::Error(LogTags::LevelLoader, "Path file {0} holds no path", name);
        return std::nullopt;
    }
    return elements;
}

std::optional<VyxPathsAddonsDataList> WMetaData::LoadAddonsData(int backgroundIndex, bool useBridges) {
    const std::string name =
        useBridges ? LevelFiles::BridgesResource(backgroundIndex) : LevelFiles::AddonsResource(backgroundIndex);
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        engine::Debug::LogError("ERROR, no addons data file found");
        LogManager::Error(LogTags::LevelLoader, "Decoration file {0} not found", name);
        return std::nullopt;
    }
    try {
        return VyxPathsAddonsDataList::FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse decoration file {0}: {1}", name, std::string(e.what()));
        return std::nullopt;
    }
}

std::vector<engine::Vector2> WMetaData::ConvertPathPoints(const BallPath& path) {
    std::vector<engine::Vector2> out;
    out.reserve(path.points.size());
    for (const auto& p : path.points)
        out.push_back(Vector2Extension::Rotate(PathSampling::EditorToWorld(p.ToVector2()), -90.0f));
    return out;
}

PathSamples WMetaData::SamplePath(const std::vector<engine::Vector2>& points) {
    PathSampling::Options options;
    options.onBrokenLength = [](int piece, float length) {
        LogManager::Debug(LogTags::LevelLoader, "Path piece {0} has no closed-form length ({1}); it is sampled along its chords",
                          piece, length);
    };
    return PathSampling::Sample(points, options);
}

PathSamples WMetaData::SampleBallPath(const BallPath& path, int) { return SamplePath(ConvertPathPoints(path)); }

PathSampling::Crossings WMetaData::FindPathCrossings(const PathSamples& samples, int res) {
    const int columns = (res / 16) * 9;
    const float scale = static_cast<float>(res) / 1366.0f;
    return PathSampling::FindCrossings(samples, res, columns, [scale](const PathSample& s) {
        PathSampling::Cell c;
        c.first = static_cast<int>(scale * ((s[1] + 6.83f) / 0.01f));
        c.second = static_cast<int>(scale * ((s[0] - 3.84f) / -0.01f));
        return c;
    });
}

engine::Vector3 WMetaData::ShooterPlaceToWorld(const Vector2Serializer& p) {
    const engine::Vector2 w = PathSampling::EditorToWorld(p.ToVector2());
    return {w.x, w.y, 0.0f};
}

engine::Vector3 WMetaData::FlowerPlaceToWorld(const Vector2Serializer& p) {
    const engine::Vector2 w = Vector2Extension::Rotate(PathSampling::EditorToWorld(p.ToVector2()), -90.0f);
    return {w.x, w.y, 0.0f};
}

}  // namespace tamrik
