#include "level/WMetaData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "core/LogManager.h"
#include "level/JsonFields.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {
std::optional<std::map<int, LevelData>> g_allLevels;
// Levels whose missing entry was already logged: the level type is asked for every frame.
std::set<int> g_reportedMissing;

// The entry GetLevelType found last: it is asked for several times a frame. A map's entries
// stay where they are while others are added, so only what may remove entries drops it: a
// reset, a table set or made anew, and handing the table itself to a caller.
struct LastEntry {
    int level = 0;
    const LevelData* entry = nullptr;
};
LastEntry g_lastEntry;

// The chapter files read whole, under their names (at most the chapters on the map), with the
// stamp of the file each was read from. Main thread only.
struct KeptChapter {
    engine::Resources::FileStamp stamp;
    std::map<int, LevelData> levels;
};
std::map<std::string, KeptChapter> g_keptChapters;

void ReportMissingEntry(int level) {
    if (!g_reportedMissing.insert(level).second) return;
    LogManager::Error(LogTags::LevelLoader, "No level data for level {0}", level);
}
}  // namespace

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
    levelLoadFailure.clear();
    SelectedInGameBoosters.clear();
    HasWatchAdsBooster = HasWatchAdsBooster1 = HasWatchAdsBooster2 = HasWatchAdsBooster3 = false;
    WatchAdsRewardType = InventoryItemType::ZorbelBall;
    g_allLevels.reset();
    g_lastEntry = {};
    g_reportedMissing.clear();
}

std::map<int, LevelData>& WMetaData::GetAllLevelsData() {
    g_lastEntry = {};
    if (!g_allLevels) g_allLevels.emplace();
    return *g_allLevels;
}

void WMetaData::SetAllLevelsData(const std::map<int, LevelData>* table) {
    if (!table) return;
    g_lastEntry = {};
    g_allLevels = *table;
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
    // A chapter file read whole before and unchanged since gives the same entries again.
    const std::optional<engine::Resources::FileStamp> stamp = engine::Resources::StampOf(name);
    if (stamp)
        if (auto kept = g_keptChapters.find(name); kept != g_keptChapters.end() && kept->second.stamp == *stamp)
            return kept->second.levels;
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Chapter file {0} not found", name);
        return out;
    }
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(*text);
        if (!doc.is_array())
            throw json_fields::JsonFieldError(std::string("a chapter file must be a JSON array, not ") + doc.type_name());
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse chapter file {0}: {1}", name, std::string(e.what()));
        return out;
    }
    // One entry that does not fit leaves out only its own level.
    const int first = parts[chapter - 1] + 1;
    bool whole = true;
    for (size_t i = 0; i < doc.size(); ++i) {
        const int level = first + static_cast<int>(i);
        try {
            out[level] = LevelData::FromJson(doc[i]);
        } catch (const std::exception& e) {
            whole = false;
            LogManager::Error(LogTags::LevelLoader, "Chapter file {0}: the entry of level {1} is left out: {2}", name,
                              level, std::string(e.what()));
        }
    }
    // Kept only when every entry read: one left out is logged each time the file is read.
    if (stamp && whole) g_keptChapters[name] = KeptChapter{*stamp, out};
    return out;
}

void WMetaData::AddChapterOf(int level) {
    auto& table = GetAllLevelsData();
    for (auto& [key, value] : DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(level))) table[key] = value;
}

LevelType WMetaData::GetCurrentLevelType() { return GetLevelType(currentLevel); }

LevelType WMetaData::GetLevelType(int level) {
    if (g_lastEntry.entry && g_lastEntry.level == currentLevel) return g_lastEntry.entry->levelType;
    if (!g_allLevels) {
        g_allLevels = DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(level));
    }
    auto it = g_allLevels->find(currentLevel);
    if (it == g_allLevels->end()) {
        AddChapterOf(currentLevel);
        it = g_allLevels->find(currentLevel);
    }
    if (it == g_allLevels->end()) {
        ReportMissingEntry(currentLevel);
        return LevelType::NONE;
    }
    g_lastEntry = {currentLevel, &it->second};
    return it->second.levelType;
}

bool WMetaData::IsHardLevel() {
    LogManager::Debug(LogTags::Common, "IsHardLevel");
    if (!g_allLevels) g_allLevels = DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(currentLevel));
    if (!g_allLevels->count(currentLevel)) AddChapterOf(currentLevel);
    auto it = g_allLevels->find(currentLevel);
    if (it == g_allLevels->end()) {
        ReportMissingEntry(currentLevel);
        return false;
    }
    return it->second.hardLevel;
}

std::string WMetaData::LevelDataProblem(int level) {
    auto& table = GetAllLevelsData();
    if (!table.count(level)) AddChapterOf(level);
    const std::string file = LevelFiles::ChapterResource(WGameSettings::GetMapPart(level));
    auto it = table.find(level);
    if (it == table.end()) return "the chapter file " + file + " has no entry for it that reads";
    const LevelData& d = it->second;
    const int type = static_cast<int>(d.levelType);
    if (type < 1 || type > 4)
        return "its entry in the chapter file " + file + " has the level type " + std::to_string(type) + ", not 1 to 4";
    const auto& s = d.scoreStars;
    bool rising = s.size() == 3 && s[0] > 0;
    for (size_t i = 1; rising && i < s.size(); ++i) rising = s[i] > s[i - 1];
    if (!rising) return "its entry in the chapter file " + file + ": its scoreStars are not three rising scores above 0";
    return {};
}

bool WMetaData::isLastLevelInMapPart() {
    for (int v : WGameSettings::mapLevelParts)
        if (v == currentLevel) return true;
    return false;
}

bool WMetaData::isLastLevelInMapPart(int level) { return WGameSettings::isLastLevelInMapPart(level); }

namespace {
// Places a path file may use: the 1366 x 768 editor area with a margin around it. The sampler's
// work grows with a path's length, so a point far outside would cost seconds and gigabytes.
constexpr float kAreaMargin = 300.0f;
constexpr float kAreaWidth = 1366.0f;
constexpr float kAreaHeight = 768.0f;
constexpr size_t kMaxPaths = 8;
constexpr size_t kMaxPointsPerPath = 400;
constexpr size_t kMaxPlaces = 100;
// A path shorter than this (in editor pixels, along its control points) holds no chain; one
// longer than the longest shipped path several times over costs the sampler more time and
// memory than a level may take (about ten samples a pixel).
constexpr float kMinPathLength = 200.0f;
constexpr float kMaxPathLength = 10000.0f;

bool InArea(const Vector2Serializer& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -kAreaMargin && p.x <= kAreaWidth + kAreaMargin &&
           p.y >= -kAreaMargin && p.y <= kAreaHeight + kAreaMargin;
}

std::string PlaceText(const Vector2Serializer& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string PlacesProblem(const char* key, const std::vector<Vector2Serializer>& places) {
    if (places.size() > kMaxPlaces)
        return std::string(key) + " holds " + std::to_string(places.size()) + " places, more than " +
               std::to_string(kMaxPlaces);
    for (size_t i = 0; i < places.size(); ++i)
        if (!InArea(places[i]))
            return std::string(key) + "[" + std::to_string(i) + "] " + PlaceText(places[i]) + " lies outside the play area";
    return {};
}
}  // namespace

std::string WMetaData::PathFileProblem(const LevelElements& elements) {
    if (elements.paths.size() > kMaxPaths)
        return "paths holds " + std::to_string(elements.paths.size()) + " paths, more than " + std::to_string(kMaxPaths);
    for (size_t i = 0; i < elements.paths.size(); ++i) {
        const auto& points = elements.paths[i].points;
        const std::string key = "paths[" + std::to_string(i) + "].points";
        if (points.size() < 3) return key + " holds " + std::to_string(points.size()) + " points, fewer than 3";
        if (points.size() > kMaxPointsPerPath)
            return key + " holds " + std::to_string(points.size()) + " points, more than " + std::to_string(kMaxPointsPerPath);
        float length = 0.0f;
        for (size_t j = 0; j < points.size(); ++j) {
            if (!InArea(points[j]))
                return key + "[" + std::to_string(j) + "] " + PlaceText(points[j]) + " lies outside the play area";
            if (j > 0) length += std::hypot(points[j].x - points[j - 1].x, points[j].y - points[j - 1].y);
        }
        if (length < kMinPathLength)
            return key + " make a path " + std::to_string(static_cast<int>(length)) + " pixels long, shorter than " +
                   std::to_string(static_cast<int>(kMinPathLength));
        if (length > kMaxPathLength)
            return key + " make a path " + std::to_string(static_cast<int>(length)) + " pixels long, longer than " +
                   std::to_string(static_cast<int>(kMaxPathLength));
    }
    for (auto [key, places] : {std::pair{"shooterPositions", &elements.shooterPositions},
                               std::pair{"flowerCoordinates", &elements.flowerCoordinates},
                               std::pair{"vaduvorCoordinates", &elements.vaduvorCoordinates}})
        if (std::string problem = PlacesProblem(key, *places); !problem.empty()) return problem;
    return {};
}

std::optional<LevelElements> WMetaData::LoadLevelElements(int pathIndex) {
    const std::string name = LevelFiles::PathResource(pathIndex);
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Path file {0} not found", name);
        return std::nullopt;
    }
    // The shipped files hold a few kilobytes; a file this large is not a path file.
    constexpr size_t kMaxPathFileBytes = 256 * 1024;
    if (text->size() > kMaxPathFileBytes) {
        LogManager::Error(LogTags::LevelLoader, "Path file {0} can not be played: it holds {1} bytes, more than {2}", name,
                          static_cast<int64_t>(text->size()), static_cast<int64_t>(kMaxPathFileBytes));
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
    if (const std::string problem = PathFileProblem(elements); !problem.empty()) {
        LogManager::Error(LogTags::LevelLoader, "Path file {0} can not be played: {1}", name, problem);
        return std::nullopt;
    }
    return elements;
}

namespace {
// The sampled paths of the path files met last, newest first, each under the control points it
// was sampled from. Levels that share a path file (and a retried level) sample it once; the
// points are compared bit for bit, so an edited file is sampled again. Main thread only.
struct KeptPaths {
    std::vector<std::vector<Vector2Serializer>> points;
    std::shared_ptr<const std::vector<WMetaData::LevelPath>> paths;
};
std::vector<KeptPaths> g_keptPaths;
size_t g_pathFilesKept = WMetaData::kDefaultPathFilesKept;

bool SamePoints(const std::vector<Vector2Serializer>& a, const std::vector<Vector2Serializer>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

bool SamePaths(const KeptPaths& kept, const LevelElements& elements) {
    if (kept.points.size() != elements.paths.size()) return false;
    for (size_t i = 0; i < kept.points.size(); ++i)
        if (!SamePoints(kept.points[i], elements.paths[i].points)) return false;
    return true;
}
}  // namespace

void WMetaData::SetPathFilesKept(size_t count) {
    g_pathFilesKept = count;
    if (g_keptPaths.size() > count) g_keptPaths.resize(count);
}

size_t WMetaData::PathFilesKept() { return g_keptPaths.size(); }

// The samples stay: a run that keeps more sets its count again after each reset, before the
// next file is sampled; the next file sampled drops what is over the count.
void WMetaData::ResetPathFilesKept() { g_pathFilesKept = kDefaultPathFilesKept; }

std::optional<std::vector<PathSamples>> WMetaData::SampleLevelPaths(int pathIndex, const LevelElements& elements) {
    const std::shared_ptr<const std::vector<LevelPath>> paths = LevelPaths(pathIndex, elements);
    if (!paths) return std::nullopt;
    std::vector<PathSamples> all;
    all.reserve(paths->size());
    for (const LevelPath& path : *paths) all.push_back(path.samples);
    return all;
}

std::shared_ptr<const std::vector<WMetaData::LevelPath>> WMetaData::LevelPaths(int pathIndex,
                                                                               const LevelElements& elements) {
    for (size_t k = 0; k < g_keptPaths.size(); ++k) {
        if (!SamePaths(g_keptPaths[k], elements)) continue;
        std::rotate(g_keptPaths.begin(), g_keptPaths.begin() + static_cast<std::ptrdiff_t>(k),
                    g_keptPaths.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        return g_keptPaths.front().paths;
    }
    auto all = std::make_shared<std::vector<LevelPath>>();
    all->reserve(elements.paths.size());
    for (size_t i = 0; i < elements.paths.size(); ++i) {
        PathSamples samples = SamplePath(ConvertPathPoints(elements.paths[i]));
        for (size_t k = 0; k < samples.size(); ++k) {
            const PathSample& s = samples[k];
            if (std::isfinite(s[0]) && std::isfinite(s[1]) && std::isfinite(s[2])) continue;
            LogManager::Error(LogTags::LevelLoader,
                              "Path file {0} can not be played: paths[{1}] samples into a place that is not a number "
                              "(sample {2} of {3})",
                              LevelFiles::PathResource(pathIndex), static_cast<int>(i), static_cast<int>(k),
                              static_cast<int>(samples.size()));
            return nullptr;
        }
        PathSampling::Crossings crossings = FindPathCrossings(samples, 320);
        all->push_back({std::move(samples), std::move(crossings)});
    }
    std::shared_ptr<const std::vector<LevelPath>> shared = std::move(all);
    if (g_pathFilesKept > 0) {
        KeptPaths kept;
        for (const BallPath& path : elements.paths) kept.points.push_back(path.points);
        kept.paths = shared;
        if (g_keptPaths.size() >= g_pathFilesKept) g_keptPaths.resize(g_pathFilesKept - 1);
        g_keptPaths.insert(g_keptPaths.begin(), std::move(kept));
    }
    return shared;
}

std::optional<VyxPathsAddonsDataList> WMetaData::LoadAddonsData(int backgroundIndex, bool useBridges) {
    const std::shared_ptr<const VyxPathsAddonsDataList> data = SharedAddonsData(backgroundIndex, useBridges);
    if (!data) return std::nullopt;
    return *data;
}

std::shared_ptr<const VyxPathsAddonsDataList> WMetaData::SharedAddonsData(int backgroundIndex, bool useBridges) {
    struct Parsed {
        // The file it was parsed from, when that can be told: the same stamp is the same text,
        // and the file (half a megabyte) is not read again.
        std::optional<engine::Resources::FileStamp> stamp;
        // Without a stamp, the text parsed, to compare with the text read next time.
        std::string text;
        std::shared_ptr<const VyxPathsAddonsDataList> data;
    };
    // By file name (at most the decoration files there are). Levels load on the main thread only.
    static std::map<std::string, Parsed> parsed;
    const std::string name =
        useBridges ? LevelFiles::BridgesResource(backgroundIndex) : LevelFiles::AddonsResource(backgroundIndex);
    const std::optional<engine::Resources::FileStamp> stamp = engine::Resources::StampOf(name);
    auto it = parsed.find(name);
    if (stamp && it != parsed.end() && it->second.stamp == stamp) return it->second.data;
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        engine::Debug::LogError("ERROR, no addons data file found");
        LogManager::Error(LogTags::LevelLoader, "Decoration file {0} not found", name);
        return nullptr;
    }
    if (it != parsed.end() && !it->second.stamp && it->second.text == *text) {
        if (stamp) {
            it->second.stamp = stamp;
            std::string().swap(it->second.text);
        }
        return it->second.data;
    }
    std::shared_ptr<const VyxPathsAddonsDataList> data;
    try {
        data = std::make_shared<const VyxPathsAddonsDataList>(VyxPathsAddonsDataList::FromJsonText(*text));
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse decoration file {0}: {1}", name, std::string(e.what()));
        return nullptr;
    }
    parsed[name] = stamp ? Parsed{stamp, {}, data} : Parsed{std::nullopt, *text, data};
    return data;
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
        // A place off the grid (or not a number) maps to no cell rather than to an undefined int.
        auto cell = [](float v) { return v > -1e6f && v < 1e6f ? static_cast<int>(v) : -1; };
        PathSampling::Cell c;
        c.first = cell(scale * ((s[1] + 6.83f) / 0.01f));
        c.second = cell(scale * ((s[0] - 3.84f) / -0.01f));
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
