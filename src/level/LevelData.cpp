/*
 * Converts a chapter's JSON text to LevelData records and back. ParseChapter hands each array
 * element to FromJson, and ChapterToJson builds the array from ToJson. Both directions share the
 * same five keys, so a key renamed in one must be renamed in the other.
 */
#include "level/LevelData.h"

#include "level/JsonFields.h"

namespace tamrik {

using namespace json_fields;

LevelData LevelData::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a chapter entry");
    LevelData d;
    Read(obj, "levelName", d.levelName);
    Read(obj, "levelDescription", d.levelDescription);
    int type = 0;
    Read(obj, "levelType", type);
    // The cast keeps a number that has no name in the enum: 9 stays 9, and ToJson writes 9 back.
    d.levelType = static_cast<LevelType>(type);
    Read(obj, "scoreStars", d.scoreStars);
    Read(obj, "hardLevel", d.hardLevel);
    return d;
}

nlohmann::ordered_json LevelData::ToJson() const {
    nlohmann::ordered_json j;
    j["levelName"] = levelName;
    j["levelDescription"] = levelDescription;
    j["levelType"] = static_cast<int>(levelType);
    j["scoreStars"] = scoreStars;
    j["hardLevel"] = hardLevel;
    return j;
}

std::vector<LevelData> LevelData::ParseChapter(const std::string& text) {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    // Malformed text has already thrown in parse; this catches valid JSON of another shape, such
    // as a single object.
    if (!doc.is_array()) throw JsonFieldError(std::string("a chapter file must be a JSON array, not ") + doc.type_name());
    std::vector<LevelData> out;
    out.reserve(doc.size());
    for (const auto& e : doc) out.push_back(FromJson(e));
    return out;
}

nlohmann::ordered_json LevelData::ChapterToJson(const std::vector<LevelData>& entries) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& e : entries) a.push_back(e.ToJson());
    return a;
}

}  // namespace tamrik
