/*
 * Reads a path file into LevelElements and writes it back as JSON. Text goes through FromJsonText
 * to FromJson, which reads the paths by way of BallPath and the three other point lists with
 * ReadPoints; ToJson mirrors this with WritePoints. An exception at any depth leaves FromJson at
 * once, so the caller gets a whole object or none.
 */
#include "level/LevelElements.h"

#include "level/JsonFields.h"

namespace tamrik {

using namespace json_fields;

namespace {
// A key for which Find gives null yields an empty list, while a value that is not an array throws
// with the key's name in the message. Order is kept, which matters for paths, since their points
// run from start to hole.
std::vector<Vector2Serializer> ReadPoints(const nlohmann::ordered_json& obj, const char* key) {
    std::vector<Vector2Serializer> out;
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return out;
    if (!v->is_array()) throw JsonFieldError(std::string("\"") + key + "\" must be an array");
    out.reserve(v->size());
    for (const auto& p : *v) out.push_back(Vector2Serializer::FromJson(p));
    return out;
}

nlohmann::ordered_json WritePoints(const std::vector<Vector2Serializer>& points) {
    // Starting from an explicit array makes an empty list come out as []; a default-made value
    // would come out as null.
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& p : points) a.push_back(p.ToJson());
    return a;
}
}  // namespace

BallPath BallPath::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a path");
    BallPath p;
    p.points = ReadPoints(obj, "points");
    return p;
}

nlohmann::ordered_json BallPath::ToJson() const {
    nlohmann::ordered_json j;
    j["points"] = WritePoints(points);
    return j;
}

LevelElements LevelElements::FromJsonText(const std::string& text) { return FromJson(nlohmann::ordered_json::parse(text)); }

LevelElements LevelElements::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a path file");
    LevelElements e;
    Read(obj, "pathDifficulty", e.pathDifficulty);
    if (const nlohmann::ordered_json* paths = Find(obj, "paths")) {
        if (!paths->is_array()) throw JsonFieldError("\"paths\" must be an array");
        for (const auto& p : *paths) e.paths.push_back(BallPath::FromJson(p));
    }
    e.shooterPositions = ReadPoints(obj, "shooterPositions");
    e.flowerCoordinates = ReadPoints(obj, "flowerCoordinates");
    e.vaduvorCoordinates = ReadPoints(obj, "vaduvorCoordinates");
    return e;
}

nlohmann::ordered_json LevelElements::ToJson() const {
    nlohmann::ordered_json j;
    j["pathDifficulty"] = pathDifficulty;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& p : paths) a.push_back(p.ToJson());
    j["paths"] = a;
    j["shooterPositions"] = WritePoints(shooterPositions);
    j["flowerCoordinates"] = WritePoints(flowerCoordinates);
    j["vaduvorCoordinates"] = WritePoints(vaduvorCoordinates);
    return j;
}

}  // namespace tamrik
