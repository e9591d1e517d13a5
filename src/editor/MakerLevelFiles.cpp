/*
 * Loads and saves what the level editor works on: a level's parameters, its chapter list, its path
 * file and the map parts. Most of the state lives in the scene behind m_scene; m_pathRead and
 * m_importAdjusted add whether a path was read and whether an imported level has been renumbered.
 * LoadEditedLevel reads the level and its chapter and then has LoadPaths read the path and rebuild
 * the objects. The save methods work on what those loads left behind, so they check it before
 * writing. In import mode levels come from the import folder but are saved to the project under
 * the project's numbers.
 */
#include "editor/MakerLevelFiles.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "core/LogManager.h"
#include "editor/EditorFiles.h"
#include "editor/LevelMakerScene.h"
#include "editor/MakerFieldText.h"
#include "engine/GameObject.h"
#include "level/Vector2Serializer.h"
#include "level/WGameSettings.h"

namespace tamrik {

using engine::GameObject;
using engine::Vector2;
using namespace makertext;

// Reads the level that currentLevelIndex names. If that fails, the former currentLevel stays in
// place and currentLevelFromFile stays false, which makes SavelLevelJson refuse it. With neither
// import mode nor local files nothing is read, and the level counts as missing.
void MakerLevelFiles::LoadEditedLevel() {
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", m_scene.currentLevelIndex);
    LogManager::Debug(LogTags::LevelBuilder, "LoadLevel=========currentLevel:{0}", m_scene.resourcesDir);
    m_scene.SetFieldText("levelField", Num(m_scene.currentLevelIndex));
    // In import mode the level comes from the import folder and the project's file is not read.
    const std::string file = m_scene.importMode ? EditorFiles::ImportLevelFile(m_scene.resourcesDir, m_scene.currentLevelIndex)
                                        : EditorFiles::LevelFile(m_scene.resourcesDir, m_scene.currentLevelIndex);
    m_scene.currentLevelFromFile = false;
    // A freshly read level has the import's own numbers again, so the next import save has to
    // shift them.
    m_importAdjusted = false;
    // || binds tighter than ?:, so the file is read if either flag is set; otherwise text is
    // empty.
    if (const auto text = m_scene.importMode || m_scene.useLocalFiles ? EditorFiles::ReadFile(file) : std::nullopt) {
        try {
            // If parsing throws, neither this assignment nor the flag below takes effect.
            m_scene.currentLevel = WLevel::FromJsonText(*text);
            m_scene.currentLevelFromFile = true;
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LevelBuilder, "Can not parse level file {0}: {1}", file, std::string(e.what()));
        }
    }
    if (!m_scene.currentLevelFromFile) {
        // The parameters on screen are not this level's: say so, and refuse to save them
        // under this level's number.
        LogManager::Error(LogTags::LevelBuilder, "Level file {0} is missing or broken", file);
        m_scene.ShowErrorMessage(m_scene.currentLevel ? "Level " + Num(m_scene.currentLevelIndex) +
                                            " has no level file: the parameters shown are another level's and are not saved"
                                      : "Level " + Num(m_scene.currentLevelIndex) + " has no level file");
    }
    if (m_scene.importMode) m_scene.chapterLevels = EditorFiles::LoadImportChapter(m_scene.resourcesDir, m_scene.currentLevelIndex);
    else if (m_scene.useLocalFiles) m_scene.chapterLevels = EditorFiles::LoadChapter(m_scene.resourcesDir, m_scene.currentLevelIndex);
    else m_scene.chapterLevels.reset();
    if (!m_scene.chapterLevels) return;  // logged; nothing of this level can be shown
    if (!m_scene.currentLevel) return;   // no level was ever read: there is no path to show
    // currentLevel may still be an earlier level here, if this one's file could not be read; its
    // path and parameters are then shown, as the message says.
    LoadPaths();
    m_scene.RefreshLevelFields();
}

// In import mode the import file is read first. With local files allowed and skipLocalPath off,
// the project's file of that number replaces it or, if there is none, the one numbered 1000
// higher. When nothing can be read, levelElements keeps the former path and the objects are built
// from that.
void MakerLevelFiles::LoadPaths() {
    if (!m_scene.currentLevel) return;
    m_scene.SetFieldText("pathField", Num(m_scene.currentLevel->pathIndex));
    m_pathRead = false;
    // Returns whether the file could be read, not whether it parsed. A file that does not parse
    // still counts as found, so the number 1000 higher is not tried.
    const auto tryRead = [this](int index) -> bool {
        const std::string file = EditorFiles::PathFile(m_scene.resourcesDir, index);
        const auto text = EditorFiles::ReadFile(file);
        if (!text) return false;
        // The project's path files hold pixels, also when one replaces an imported path.
        m_scene.isSpline = false;
        try {
            m_scene.levelElements = LevelElements::FromJsonText(*text);
            m_pathRead = true;
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}: {1}", file, std::string(e.what()));
        }
        return true;
    };
    if (m_scene.importMode) {
        // The imported path first; a project path file of the same number replaces it below.
        const std::string file = EditorFiles::ImportPathFile(m_scene.resourcesDir, m_scene.currentLevel->pathIndex);
        if (const auto text = EditorFiles::ReadFile(file)) {
            static const std::regex kSplineForm("modes");
            // The word "modes" anywhere in the text marks the path as a spline; the JSON structure
            // is not looked at. SavePathJson later converts units by this flag.
            m_scene.isSpline = std::regex_search(*text, kSplineForm);
            if (m_scene.isSpline) LogManager::Error(LogTags::LevelBuilder, "isSpline=======>{0}", m_scene.currentLevelIndex);
            try {
                m_scene.levelElements = LevelElements::FromJsonText(*text);
                m_pathRead = true;
            } catch (const std::exception& e) {
                LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}: {1}", file, std::string(e.what()));
            }
        } else {
            LogManager::Error(LogTags::LevelBuilder, "levelPath================>{0}", file);
        }
    }
    if (m_scene.useLocalFiles && !m_scene.skipLocalPath && !tryRead(m_scene.currentLevel->pathIndex)) {
        // Imported paths are saved 1000 higher, so path 12 without a file of its own is looked for
        // as 1012. If that exists, the level itself is changed to 1012, and a later save of the
        // level works with that number.
        if (std::filesystem::exists(EditorFiles::PathFile(m_scene.resourcesDir, m_scene.currentLevel->pathIndex + 1000))) {
            m_scene.currentLevel->pathIndex += 1000;
            m_scene.SetFieldText("pathField", Num(m_scene.currentLevel->pathIndex));
            tryRead(m_scene.currentLevel->pathIndex);
        } else {
            LogManager::Error(LogTags::LevelBuilder, "levelPath================>{0}",
                              EditorFiles::PathFile(m_scene.resourcesDir, m_scene.currentLevel->pathIndex + 1000));
        }
    }
    if (m_scene.levelElements.paths.size() > 1)
        LogManager::Debug(LogTags::LevelBuilder, "levelElements.paths====>{0}", int(m_scene.levelElements.paths.size()));
    if (m_scene.levelElements.shooterPositions.size() > 1)
        LogManager::Debug(LogTags::LevelBuilder, "levelElements.shooterPositions====>{0}",
                          int(m_scene.levelElements.shooterPositions.size()));
    // The former level may have had more paths: a selected index of 1 goes back to 0 when only one
    // path was loaded. With no paths the index is 0 as well.
    if (m_scene.paths.selectedPathIndex >= int(m_scene.levelElements.paths.size())) m_scene.paths.selectedPathIndex = 0;
    m_scene.BuildLevelObjects();
    // No marker stays chosen from the path shown before.
    m_scene.choosenObject = engine::Ref<GameObject>();
}

// Searches down from 9999 and not below n, so it finds the highest number in use. With files 3, 60
// and 1012, n = 50 gives 1012. With file 3 alone it gives 1, whether or not a path 1 exists.
int MakerLevelFiles::FindLastPathIndex(int n) const {
    for (int k = 9999; k >= std::max(n, 1); --k)
        if (std::filesystem::exists(EditorFiles::PathFile(m_scene.resourcesDir, k))) return k;
    return 1;
}

// Returns n itself when no higher path exists, so stepping stops at the end: with files 3 and 7, n
// = 3 gives 7 and n = 7 gives 7 again.
int MakerLevelFiles::FindNextPathIndex(int n) const {
    for (int k = std::max(n + 1, 1); k < 10000; ++k)
        if (std::filesystem::exists(EditorFiles::PathFile(m_scene.resourcesDir, k))) return k;
    return n;
}

// The same search downwards: with files 3 and 7, n = 7 gives 3 and n = 3 gives 3 again. An n above
// 10000 starts at 9999, and an n of 1 or less comes back unchanged.
int MakerLevelFiles::FindPreviousPathIndex(int n) const {
    for (int k = std::min(n - 1, 9999); k >= 1; --k)
        if (std::filesystem::exists(EditorFiles::PathFile(m_scene.resourcesDir, k))) return k;
    return n;
}

// Reads and parses the whole path file for this one value, which adds up when many paths are asked
// for. A missing and a broken file both give nullopt, so that neither looks like difficulty 0. In
// import mode only the import folder is tried.
std::optional<int> MakerLevelFiles::GetPathDifficulty(int n) const {
    const auto text = EditorFiles::ReadFile(m_scene.importMode ? EditorFiles::ImportPathFile(m_scene.resourcesDir, n)
                                                       : EditorFiles::PathFile(m_scene.resourcesDir, n));
    if (!text) {
        LogManager::Debug(LogTags::LevelBuilder, "pathIndex=====>{0}", n);
        return std::nullopt;
    }
    try {
        return LevelElements::FromJsonText(*text).pathDifficulty;
    } catch (const std::exception&) {
        LogManager::Error(LogTags::LevelBuilder, "Can not parse path file {0}", n);
        return std::nullopt;
    }
}

// Saves the level, its chapter and the map parts together. The checks come before anything is
// changed or written, and each outcome is shown as a message.
bool MakerLevelFiles::SavelLevelJson() {
    if (!m_scene.currentLevel || !m_scene.currentLevelFromFile) {
        // Saving would write another level's parameters under this level's number.
        m_scene.ShowErrorMessage("Level " + Num(m_scene.currentLevelIndex) + " was not read from its file; it is not saved");
        LogManager::Error(LogTags::LevelBuilder, "Level {0} is not saved: its parameters were not read from its file",
                          m_scene.currentLevelIndex);
        return false;
    }
    if (!m_scene.chapterLevels) {
        m_scene.ShowErrorMessage("Level " + Num(m_scene.currentLevelIndex) + " has no chapter; it is not saved");
        return false;
    }
    // Made before the renumbering below, so an incomplete chapter leaves currentLevel as it was
    // loaded.
    const auto list = EditorFiles::ChapterListForSaving(*m_scene.chapterLevels, m_scene.currentLevelIndex);
    if (!list) {
        m_scene.ShowErrorMessage("The chapter of level " + Num(m_scene.currentLevelIndex) + " is incomplete; nothing is saved");
        return false;
    }
    // An imported level takes the project's numbering: one background lower past level 40
    // and its path among the thousands. Made once per loaded level, so that saving it again
    // does not move it further.
    if (m_scene.importMode && !m_importAdjusted) {
        // Level 45 with background 6 and path 12 gets background 5 and path 1012; at level 40 only
        // the path changes. The flag is set before the write, so a failed save can be repeated
        // with the same numbers.
        if (m_scene.currentLevelIndex > 40) m_scene.currentLevel->backgroundIndex -= 1;
        m_scene.currentLevel->pathIndex += 1000;
        m_importAdjusted = true;
    }
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (int v : WGameSettings::mapLevelParts) parts.push_back(v);
    // All three files go into one call. The failure message says that the files are as they were,
    // so it relies on SaveJsonFiles to leave them untouched when it returns false.
    const bool ok = EditorFiles::SaveJsonFiles(
        {{EditorFiles::LevelFile(m_scene.resourcesDir, m_scene.currentLevelIndex), m_scene.currentLevel->ToJson()},
         {EditorFiles::ChapterFile(m_scene.resourcesDir, SavedChapterNumber()), LevelData::ChapterToJson(*list)},
         {EditorFiles::MapPartFile(m_scene.resourcesDir), parts}});
    m_scene.ShowErrorMessage(ok ? "Level " + Num(m_scene.currentLevelIndex) + " saved"
                        : "Level " + Num(m_scene.currentLevelIndex) + " could not be saved; the files are as they were");
    return ok;
}

// Writes the chapter list alone. Unlike SavelLevelJson it does not ask whether the level came from
// its file, and it shows no message when it returns false.
bool MakerLevelFiles::SaveLevelDataJson() {
    if (!m_scene.chapterLevels) return false;
    const auto list = EditorFiles::ChapterListForSaving(*m_scene.chapterLevels, m_scene.currentLevelIndex);
    if (!list) return false;
    return EditorFiles::SaveJsonFile(EditorFiles::ChapterFile(m_scene.resourcesDir, SavedChapterNumber()),
                                     LevelData::ChapterToJson(*list));
}

// Both methods that write a chapter take the number from here, so they reach the same file. If
// GetMapPart gives 3, import mode saves chapter 2.
int MakerLevelFiles::SavedChapterNumber() const {
    // The imported chapters are numbered one above the project's.
    return WGameSettings::GetMapPart(m_scene.currentLevelIndex) - (m_scene.importMode ? 1 : 0);
}

// The parts come from WGameSettings, so no level has to be loaded. Starting from an explicit array
// makes an empty list come out as an empty array and not as null.
bool MakerLevelFiles::SaveMapPartJson() {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (int v : WGameSettings::mapLevelParts) parts.push_back(v);
    return EditorFiles::SaveJsonFile(EditorFiles::MapPartFile(m_scene.resourcesDir), parts);
}

// Writes the path under currentLevel->pathIndex, which saving an imported level may already have
// raised by 1000. Outside import mode the two checks below do not apply, and an existing file of
// that number is replaced.
bool MakerLevelFiles::SavePathJson() {
    if (!m_scene.currentLevel) return false;
    if (m_scene.importMode && !m_pathRead) {
        // The path on screen is another level's: the walk would save it under this number.
        LogManager::Error(LogTags::LevelBuilder, "Path {0} is not saved: no path file of level {1} was read",
                          m_scene.currentLevel->pathIndex, m_scene.currentLevelIndex);
        m_scene.ShowErrorMessage("Path " + Num(m_scene.currentLevel->pathIndex) + " was not read; it is not saved");
        return false;
    }
    if (m_scene.importMode) {
        const std::vector<int> taken = EditorFiles::TakenPathNumbers(m_scene.resourcesDir);
        // An import must not replace a path number already in use. This refusal is only logged,
        // not shown on screen.
        if (std::find(taken.begin(), taken.end(), m_scene.currentLevel->pathIndex) != taken.end()) {
            LogManager::Error(LogTags::LevelBuilder, "SavePathJson=====>Repeat {0}", m_scene.currentLevel->pathIndex);
            return false;
        }
    }
    // The project's path files hold pixels, which is what the game reads: a path imported in
    // spline form (world units) is written in pixels.
    LevelElements saved = m_scene.levelElements;
    // Only the copy is converted. The path on screen stays in world units and goes on matching
    // isSpline; converted in place, it would be converted a second time by the next save.
    if (m_scene.isSpline) {
        const auto toPixels = [](std::vector<Vector2Serializer>& places) {
            for (auto& p : places) p = Ser(LevelMakerScene::WorldToPixel(p.ToVector2()));
        };
        for (auto& path : saved.paths) toPixels(path.points);
        toPixels(saved.shooterPositions);
        toPixels(saved.flowerCoordinates);
        toPixels(saved.vaduvorCoordinates);
    }
    const bool ok = EditorFiles::SaveJsonFile(EditorFiles::PathFile(m_scene.resourcesDir, m_scene.currentLevel->pathIndex), saved.ToJson());
    m_scene.ShowErrorMessage(ok ? "Path " + Num(m_scene.currentLevel->pathIndex) + " saved"
                        : "Path " + Num(m_scene.currentLevel->pathIndex) + " could not be saved");
    return ok;
}

// The level has to go first: saving it raises an imported path number by 1000, and SavePathJson
// then writes to that number. In the other order the path would be written as 12 while the level
// names 1012.
void MakerLevelFiles::SaveImported() {
    SavelLevelJson();
    SavePathJson();
}

}  // namespace tamrik
