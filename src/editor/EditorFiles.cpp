/*
 * Maps level, chapter, path, bridge and add-on numbers to file names and reads and writes those
 * files. Saving goes through temporary files, for one file or for a group that must change
 * together. Chapter files hold a plain list, and ReadChapter and ChapterListForSaving convert
 * between it and a table keyed by level number. Both take the chapter bounds from the shared
 * WGameSettings::mapLevelParts, so the right table must be in place before they run.
 */
#include "editor/EditorFiles.h"

#include "engine/TempFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LogManager.h"
#include "level/WGameSettings.h"

namespace tamrik {

std::string EditorFiles::LevelFile(const std::string& dir, int level) {
    return dir + "/LevelData/Levels/level" + std::to_string(level) + ".json";
}
std::string EditorFiles::ChapterFile(const std::string& dir, int chapter) {
    return dir + "/LevelData/Chapters/chapter" + std::to_string(chapter) + ".json";
}
std::string EditorFiles::PathFile(const std::string& dir, int pathIndex) {
    return dir + "/LevelData/Paths/path" + std::to_string(pathIndex) + ".json";
}
std::string EditorFiles::BridgesFile(const std::string& dir, int mapIndex) {
    return dir + "/GameData/BridgesData/Background" + std::to_string(mapIndex) + ".json";
}
std::string EditorFiles::AddonsFile(const std::string& dir, int backgroundIndex) {
    return dir + "/GameData/AddonsData/Background" + std::to_string(backgroundIndex) + ".json";
}
std::string EditorFiles::MapPartFile(const std::string& dir) { return dir + "/LevelData/mapPart.json"; }
std::string EditorFiles::AllLevelPathFile(const std::string& dir) { return dir + "/LevelData/allLevelPath.json"; }

// Ends with a slash, which the import functions below rely on when they append their subfolder.
std::string EditorFiles::ImportFolder(const std::string& dir) { return dir + "/Granmere/"; }
std::string EditorFiles::ImportLevelFile(const std::string& dir, int level) {
    return ImportFolder(dir) + "LevelsJSON/level" + std::to_string(level) + ".txt";
}
std::string EditorFiles::ImportChapterFile(const std::string& dir, int chapter) {
    return ImportFolder(dir) + "LevelsDataJSON/levelsData" + std::to_string(chapter) + ".txt";
}
std::string EditorFiles::ImportPathFile(const std::string& dir, int pathIndex) {
    return ImportFolder(dir) + "PathsJSON/extractedpath" + std::to_string(pathIndex) + ".txt";
}

// Index k holds the last level of chapter k, and chapter k starts one after the value at k - 1.
// From index 1 on the value is 20 * (k - 1), so chapter 3 covers 21 to 40, while chapter 1 spans
// no level.
std::vector<int> EditorFiles::ImportMapParts() {
    std::vector<int> parts = {0, 0};
    for (int v = 20; v <= 3060; v += 20) parts.push_back(v);
    return parts;
}

// Returns false with the old file still in place if any step fails. The target folder must exist,
// as a stream does not create it.
bool EditorFiles::SaveJsonFile(const std::string& path, const nlohmann::ordered_json& value) {
    LogManager::Debug(LogTags::LevelBuilder, "SaveJsonFile===>{0}", path);
    // dump throws on text that is not valid UTF-8; doing it first means no temporary file exists
    // yet at that point.
    const std::string text = value.dump(2) + "\n";
    // Written beside the file first, so a failed write never leaves half a file.
    const std::string temp = engine::UniqueTempPath(path);
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            LogManager::Error(LogTags::LevelBuilder, "Can not write {0}", path);
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Without the flush, a full disk might only show when the stream is destroyed, where the
        // error would go unseen.
        out.flush();
        if (!out) {
            LogManager::Error(LogTags::LevelBuilder, "Can not write {0}", path);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        LogManager::Error(LogTags::LevelBuilder, "Can not replace {0}", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

namespace {
// A failure may leave a partial file behind; SaveJsonFiles removes it through dropTemps.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return static_cast<bool>(out);
}
}  // namespace

// Saves all files or none, in three stages: write every text to a .tmp, swap each into place while
// keeping the old file as .old, then delete the backups. The paths must be distinct, because the
// .tmp and .old names are derived from them.
bool EditorFiles::SaveJsonFiles(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& files) {
    namespace fs = std::filesystem;
    std::vector<std::string> temps;
    // Also called after some temporaries have been renamed away; removing a name that no longer
    // exists just fails, and the result is ignored.
    const auto dropTemps = [&temps] {
        for (const auto& t : temps) std::remove(t.c_str());
    };
    for (const auto& [path, value] : files) {
        LogManager::Debug(LogTags::LevelBuilder, "SaveJsonFile===>{0}", path);
        const std::string temp = path + ".tmp";
        // Recorded before the write, so a half-written temporary is cleaned up too.
        temps.push_back(temp);
        if (!WriteText(temp, value.dump(2) + "\n")) {
            LogManager::Error(LogTags::LevelBuilder, "Can not write {0}; nothing of this save was written", path);
            dropTemps();
            return false;
        }
    }
    // Every text is on disk: the old files step aside, the new ones take their places.
    struct Replaced {
        std::string path, backup;
        bool hadOld;
    };
    std::vector<Replaced> done;
    // Undoes finished swaps, newest first: a file that existed before gets its backup back, and
    // one that was new is deleted.
    const auto rollBack = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            std::error_code ec;
            if (it->hadOld)
                fs::rename(it->backup, it->path, ec);
            else
                fs::remove(it->path, ec);
        }
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].first;
        Replaced r{path, path + ".old", false};
        std::error_code ec;
        r.hadOld = fs::exists(path, ec);
        if (r.hadOld) {
            fs::rename(path, r.backup, ec);
            if (ec) {
                LogManager::Error(LogTags::LevelBuilder, "Can not replace {0}; nothing of this save was written", path);
                rollBack();
                dropTemps();
                return false;
            }
        }
        fs::rename(temps[i], path, ec);
        if (ec) {
            // This file is not in done yet, so rollBack would not restore it; its backup is put
            // back here first.
            if (r.hadOld) fs::rename(r.backup, path, ec);
            LogManager::Error(LogTags::LevelBuilder, "Can not replace {0}; nothing of this save was written", path);
            rollBack();
            dropTemps();
            return false;
        }
        // Added only once the new file is in place, so rollBack sees completed swaps only.
        done.push_back(r);
    }
    // Backups go only after the last swap has succeeded. A backup that can't be deleted does not
    // turn the save into a failure.
    for (const auto& r : done) {
        std::error_code ec;
        if (r.hadOld) fs::remove(r.backup, ec);
    }
    return true;
}

// Empty optional means the file could not be opened; an empty file gives an empty string instead.
std::optional<std::string> EditorFiles::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// Chapter k's file read into the table under the level numbers of chapter k.
std::optional<std::map<int, LevelData>> ReadChapter(const std::string& file, int k) {
    const auto text = EditorFiles::ReadFile(file);
    if (!text) {
        LogManager::Error(LogTags::LevelBuilder, "Chapter file {0} not found", file);
        return std::nullopt;
    }
    std::vector<LevelData> entries;
    try {
        entries = LevelData::ParseChapter(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelBuilder, "Can not parse chapter file {0}: {1}", file, std::string(e.what()));
        return std::nullopt;
    }
    std::map<int, LevelData> table;
    // The file stores no level numbers, so they follow from position. With the import table and k
    // = 3, first is 20 + 1 = 21, and entry 1 becomes level 22. k must be at least 1.
    const int first = WGameSettings::mapLevelParts[k - 1] + 1;
    for (size_t i = 0; i < entries.size(); ++i) table[first + static_cast<int>(i)] = std::move(entries[i]);
    return table;
}
}  // namespace

std::optional<std::map<int, LevelData>> EditorFiles::LoadChapter(const std::string& dir, int level) {
    const int k = WGameSettings::GetMapPart(level);
    return ReadChapter(ChapterFile(dir, k), k);
}

std::optional<std::map<int, LevelData>> EditorFiles::LoadImportChapter(const std::string& dir, int level) {
    // Replaces the shared table, and the change outlasts this call: LoadChapter and
    // ChapterListForSaving then work with the import bounds as well. It must come before
    // ReadChapter, which numbers the entries from it.
    WGameSettings::mapLevelParts = ImportMapParts();
    // Chapter 1 spans no level in the import table, so levels up to 10 are sent to it explicitly.
    const int k = level <= 10 ? 1 : WGameSettings::GetMapPart(level);
    const std::string file = ImportChapterFile(dir, k);
    LogManager::Debug(LogTags::LevelBuilder, "levelInfoPath======>{0}", file);
    return ReadChapter(file, k);
}

// A missing file quietly counts as no taken numbers; an unreadable one is logged and also gives an
// empty list.
std::vector<int> EditorFiles::TakenPathNumbers(const std::string& dir) {
    const std::string file = AllLevelPathFile(dir);
    const auto text = ReadFile(file);
    if (!text) return {};
    try {
        // get throws as well when the JSON is valid but not an array of numbers, so the catch
        // covers a wrong shape too.
        return nlohmann::json::parse(*text).get<std::vector<int>>();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelBuilder, "Can not read the taken path numbers {0}: {1}", file, std::string(e.what()));
        return {};
    }
}

// Returns copies of the whole chapter that contains level, in level order. One missing entry
// refuses the whole list: since ReadChapter numbers entries by position, a gap at level 25 would
// turn level 26 into 25 on the next load.
std::optional<std::vector<LevelData>> EditorFiles::ChapterListForSaving(const std::map<int, LevelData>& chapterLevels,
                                                                        int level) {
    const int k = WGameSettings::GetMapPart(level);
    std::vector<LevelData> list;
    for (int key = WGameSettings::mapLevelParts[k - 1] + 1; key <= WGameSettings::mapLevelParts[k]; ++key) {
        auto it = chapterLevels.find(key);
        if (it == chapterLevels.end()) {
            LogManager::Error(LogTags::LevelBuilder, "Chapter {0} has no entry for level {1}; it is not saved", k, key);
            return std::nullopt;
        }
        list.push_back(it->second);
    }
    return list;
}

}  // namespace tamrik
