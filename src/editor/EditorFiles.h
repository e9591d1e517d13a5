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
    // The entries of the level's chapter in level order, for saving; none, logged, when the
    // table lacks one of them (nothing should be written then).
    static std::optional<std::vector<LevelData>> ChapterListForSaving(const std::map<int, LevelData>& chapterLevels,
                                                                      int level);
};

}  // namespace tamrik
