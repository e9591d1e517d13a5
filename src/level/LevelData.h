// One level's entry of a chapter file (title, type, star scores, hard flag), and the chapter
// summary record the map builds from them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tamrik {

enum class LevelType : int {
    NONE = 0,
    DESTROY_ALL = 1,
    TIMED = 2,
    DRAGONFLY = 3,
    VADUVOR = 4,
};

struct LevelData {
    std::string levelName;
    std::vector<std::string> levelDescription;
    LevelType levelType = LevelType::NONE;
    // Scores for one, two and three stars; the first is the pass mark.
    std::vector<int> scoreStars;
    bool hardLevel = false;

    // Absent keys keep their defaults; a value of the wrong kind throws json_fields::JsonFieldError.
    static LevelData FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;

    // A chapter file's text as its list of entries; throws on text that does not fit.
    static std::vector<LevelData> ParseChapter(const std::string& text);
    static nlohmann::ordered_json ChapterToJson(const std::vector<LevelData>& entries);
};

struct Chapter {
    std::string name;
    int chapterNumber = 0;
    int starsCollected = 0;
    int starsAvailable = 0;
    int levelsAvailable = 0;
    int startLevel = 0;
    int endLevel = 0;

    Chapter() = default;
    Chapter(std::string name_, int chapterNumber_, int starsCollected_, int starsAvailable_, int levelsAvailable_,
            int startLevel_, int endLevel_)
        : name(std::move(name_)),
          chapterNumber(chapterNumber_),
          starsCollected(starsCollected_),
          starsAvailable(starsAvailable_),
          levelsAvailable(levelsAvailable_),
          startLevel(startLevel_),
          endLevel(endLevel_) {}
};

}  // namespace tamrik
