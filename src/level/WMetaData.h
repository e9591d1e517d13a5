// What the level scene knows about the level in play, and the loader's reading side: the
// level-data table filled chapter by chapter from the chapter files, the path and decoration
// files, and the path model built from a path file (samples every 0.001 world units with
// their direction, and the places where a path passes over itself). The scene set-up of the
// level builds on these.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "app/LevelProgressType.h"
#include "data/InventoryItemType.h"
#include "level/LevelData.h"
#include "level/LevelElements.h"
#include "level/PathSampling.h"
#include "level/VyxPathsAddonsDataList.h"
#include "level/WMaths.h"
#include "engine/StaticState.h"

namespace tamrik {

class WMetaData {
public:
    // Editor pixels to world units, and half the editing area in world units.
    static constexpr float tempMultiply = 0.01f;
    static constexpr float tempScreenWidth = 6.83f;
    static constexpr float tempScreenHeight = 3.84f;

    // The level to play or in play.
    static inline int currentLevel = 31;
    // The last easing step the balancing took: 1 after a first step, 2 after further steps.
    static inline int isLevelEasier = 0;

    // ---- The level scene's statics (set before the level scene loads, read by its loader) ----
    // How the level was opened: the map's start source, "Automatic", "TryAgain".
    static inline std::string LevelStartType;
    // An in-level tutorial page is open; the shooter ignores touches meanwhile.
    static inline bool tutorialON = false;
    // Half the view's width and height in world units; balls beyond count as off the field.
    static inline float ScreenWorldWidth = 3.84f;
    static inline float ScreenWorldHeight = 6.83f;
    // Which progress the level belongs to (named apart from the LevelType enum of level kinds).
    static inline LevelProgressType levelProgressType = LevelProgressType::Default;
    static inline std::vector<engine::Vector3> flowerCordinates;
    static inline std::vector<engine::Vector3> shooterCordinates;
    static inline bool levelPlayedinSession = false;
    static inline bool GamePlayLoaded = false;
    // Why the level scene's loader could not start the level (empty: it could).
    static inline std::string levelLoadFailure;
    // Boosters chosen before the level; spent and cleared by the level set-up.
    static inline std::vector<InventoryItemType> SelectedInGameBoosters;
    static inline bool HasWatchAdsBooster = false;
    static inline bool HasWatchAdsBooster1 = false;
    static inline bool HasWatchAdsBooster2 = false;
    static inline bool HasWatchAdsBooster3 = false;
    static inline InventoryItemType WatchAdsRewardType = InventoryItemType::ZorbelBall;

    static void ResetStatics();

    // The level-data table (level number -> its chapter entry), filled as chapters are asked for.
    static std::map<int, LevelData>& GetAllLevelsData();
    static void SetAllLevelsData(const std::map<int, LevelData>* table);
    static bool HasLevelsData();

    // The type of currentLevel, reading its chapter when the table lacks it. NONE, with a
    // logged error, when no chapter file gives the level an entry.
    static LevelType GetCurrentLevelType();
    // The same, except that a table made from nothing is filled from the chapter of level.
    static LevelType GetLevelType(int level);
    // Whether currentLevel is marked hard; false, logged, when it has no entry.
    static bool IsHardLevel();
    // Why the level's chapter entry cannot be played (no entry, no level type, or star scores
    // that are not three rising positive numbers), or empty when it can.
    static std::string LevelDataProblem(int level);

    // The entries of a chapter file under their level numbers; empty, with a logged error
    // naming the file, when it is missing or does not fit.
    static std::map<int, LevelData> DeserializeLevelsDataFromJSON(int chapter);

    // currentLevel is 0 or the last level of a chapter.
    static bool isLastLevelInMapPart();
    static bool isLastLevelInMapPart(int level);
    static int GetNumberOfAllLevels() { return 640; }
    static int GetBkgIndexResource(int i) { return (i & 1) + i / 2; }

    // The path file of a path number; none, with a logged error naming the file, when it is
    // missing, does not fit or holds no path.
    static std::optional<LevelElements> LoadLevelElements(int pathIndex);
    // Why a path file cannot be played (too many paths or points, a path of fewer than three
    // points or next to no length, a place outside the play area), or empty when it can.
    static std::string PathFileProblem(const LevelElements& elements);
    // Every path of a path file sampled; none, with a logged error naming the file, when a
    // sample is not a finite number (a path that passes every check of its points can still
    // sample into numbers the level cannot play on).
    // The samples of the last few path files are kept (by their control points, bit for bit),
    // so a level whose path file was sampled a moment ago takes the same samples again.
    static std::optional<std::vector<PathSamples>> SampleLevelPaths(int pathIndex, const LevelElements& elements);
    // A path of a path file as a level plays on it: its samples and the places where it passes
    // over itself (FindPathCrossings of the samples on the game's grid).
    struct LevelPath {
        PathSamples samples;
        PathSampling::Crossings crossings;
    };
    // The same as SampleLevelPaths with each path's crossings, shared with what is kept: a level
    // whose path file was met a moment ago neither samples nor searches it again. Null when
    // SampleLevelPaths gives none.
    static std::shared_ptr<const std::vector<LevelPath>> LevelPaths(int pathIndex, const LevelElements& elements);
    // How many path files' samples are kept (0 keeps none; about 0.5 MB a file). A run that
    // plays many levels keeps more; a reset brings back the default count (what is kept goes
    // down to it when the next file is sampled).
    static constexpr size_t kDefaultPathFilesKept = 2;
    static void SetPathFilesKept(size_t count);
    static void ResetPathFilesKept();
    // How many path files' samples are kept now.
    static size_t PathFilesKept();
    // The decoration file of a background (bridges or addons); none when it is missing or
    // does not fit, which leaves the level without decorations.
    static std::optional<VyxPathsAddonsDataList> LoadAddonsData(int backgroundIndex, bool useBridges);
    // The same, shared: a file read again with the same text is not parsed again (a chapter's
    // file is parsed once however many of its levels are played); null when it is missing or
    // does not fit.
    static std::shared_ptr<const VyxPathsAddonsDataList> SharedAddonsData(int backgroundIndex, bool useBridges);

    // Control points in world units, turned a quarter to the right for the portrait view.
    static std::vector<engine::Vector2> ConvertPathPoints(const BallPath& path);
    // Samples a control polygon (see PathSampling); a piece whose length comes out broken is
    // logged and left out.
    static PathSamples SamplePath(const std::vector<engine::Vector2>& points);
    static PathSamples SampleBallPath(const BallPath& path, int unused = 0);
    // Self-crossings of a game path's samples on a grid of res rows by res / 16 * 9 columns.
    static PathSampling::Crossings FindPathCrossings(const PathSamples& samples, int res = 320);
    // A shooter place in world units (not turned).
    static engine::Vector3 ShooterPlaceToWorld(const Vector2Serializer& p);
    // A flower place in world units, turned like the path points.
    static engine::Vector3 FlowerPlaceToWorld(const Vector2Serializer& p);

private:
    static void AddChapterOf(int level);
};

TAMRIK_RESET_STATICS(WMetaData);
TAMRIK_RESET_WITH(WMetaDataPathFilesKept, WMetaData::ResetPathFilesKept);

}  // namespace tamrik
