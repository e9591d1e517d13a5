// The level maker's files: the level, its chapter and its path read (from the project, or from
// the import folder in import mode), the path files stepped through, and the level set and the
// path saved as the game reads them.
#pragma once

#include <optional>

namespace tamrik {

class LevelMakerScene;

class MakerLevelFiles {
public:
    explicit MakerLevelFiles(LevelMakerScene& scene) : m_scene(scene) {}
    MakerLevelFiles(const MakerLevelFiles&) = delete;
    MakerLevelFiles& operator=(const MakerLevelFiles&) = delete;

    void LoadEditedLevel();
    void LoadPaths();
    int FindLastPathIndex(int n) const;
    int FindNextPathIndex(int n) const;
    int FindPreviousPathIndex(int n) const;
    std::optional<int> GetPathDifficulty(int n) const;
    bool SavelLevelJson();
    bool SaveLevelDataJson();
    bool SaveMapPartJson();
    bool SavePathJson();
    // The walk's save of an imported level: the level set, then its path.
    void SaveImported();

private:
    // The chapter file a save writes: the level's chapter, one lower in import mode.
    int SavedChapterNumber() const;

    LevelMakerScene& m_scene;
    // The import adjustments were made to the level loaded last (they are made once).
    bool m_importAdjusted = false;
    // A path file of the level loaded last was read into levelElements.
    bool m_pathRead = false;
};

}  // namespace tamrik
