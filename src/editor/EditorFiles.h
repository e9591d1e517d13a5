// The level maker's files: the level content as JSON text files under a resources folder,
// written indented by two spaces, one line break at the end, UTF-8 without a byte-order mark.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelData.h"

namespace tamrik {

class EditorFiles {
public:
    // "<resources>/LevelData/Levels/level<N>.json" and the like.
    static std::string LevelFile(const std::string& resourcesDir, int level);
    static std::string ChapterFile(const std::string& resourcesDir, int chapter);
    static std::string PathFile(const std::string& resourcesDir, int pathIndex);
    static std::string BridgesFile(const std::string& resourcesDir, int mapIndex);
    static std::string AddonsFile(const std::string& resourcesDir, int backgroundIndex);
    static std::string MapPartFile(const std::string& resourcesDir);
    // "<resources>/LevelData/allLevelPath.json": the path numbers another tool already took.
    static std::string AllLevelPathFile(const std::string& resourcesDir);

    // The import folder, another game's level data to take over: "<resources>/Granmere/" with
    // "LevelsJSON/level<N>.txt", "LevelsDataJSON/levelsData<K>.txt" and
    // "PathsJSON/extractedpath<N>.txt".
    static std::string ImportFolder(const std::string& resourcesDir);
    static std::string ImportLevelFile(const std::string& resourcesDir, int level);
    static std::string ImportChapterFile(const std::string& resourcesDir, int chapter);
    static std::string ImportPathFile(const std::string& resourcesDir, int pathIndex);
    // The chapter table of the imported data: 0, 0, then 20 to 3060 in steps of 20.
    static std::vector<int> ImportMapParts();

    // Writes one value. The folder must exist; false, with a logged error, when the file
    // cannot be written (the file is then left as it was).
    static bool SaveJsonFile(const std::string& path, const nlohmann::ordered_json& value);
    // Writes several files as one set, in the order given (each announced as SaveJsonFile
    // does): every text is first written beside its file, and only when all of them were
    // written are the files replaced. When any step fails the files already replaced get their
    // old contents back, so either the whole set is saved or every file is left as it was.
    static bool SaveJsonFiles(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& files);
    // The whole file as text, or none.
    static std::optional<std::string> ReadFile(const std::string& path);

    // The chapter of a level read into the level maker's table (level number -> entry); none,
    // logged, when the chapter file is missing or does not parse.
    static std::optional<std::map<int, LevelData>> LoadChapter(const std::string& resourcesDir, int level);
    // The same from the import folder: the import table becomes the chapter table for the rest
    // of the run, and levels 1 to 10 read the import chapter 1.
    static std::optional<std::map<int, LevelData>> LoadImportChapter(const std::string& resourcesDir, int level);
    // The path numbers listed in the taken-paths file; none listed when it is missing or
    // does not read (logged).
    static std::vector<int> TakenPathNumbers(const std::string& resourcesDir);
    // The entries of the level's chapter in level order, for saving; none, logged, when the
    // table lacks one of them (nothing should be written then).
    static std::optional<std::vector<LevelData>> ChapterListForSaving(const std::map<int, LevelData>& chapterLevels,
                                                                      int level);
};

}  // namespace tamrik
