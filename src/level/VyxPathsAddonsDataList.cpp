/*
 * Converts decoration files between JSON and nested records: the file holds paths, and each path
 * holds its decorations. Reading goes down level by level and checks ranges at the decorations,
 * where a bad value throws and so ends the whole load. Writing mirrors the same nesting.
 */
#include "level/VyxPathsAddonsDataList.h"

#include <cmath>

#include "level/JsonFields.h"

namespace tamrik {

using namespace json_fields;

namespace {
// A decoration lies on the level's screen, some ten world units across, and turns at most a
// few times round: a value far past these is not a decoration of a level.
constexpr float kMaxPlace = 1000.0f;
// Ten full turns in degrees, either way.
constexpr float kMaxTurn = 3600.0f;
constexpr int kMaxOrder = 32767;

// A missing key leaves `out` as it was. Otherwise each component must lie within the limit, ends
// included: with 3600, a rotation of -3600 passes and 3601 throws.
void ReadVector(const nlohmann::ordered_json& obj, const char* key, float limit, Vector3Serializer& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    out = Vector3Serializer::FromJson(*v);
    for (float c : {out.x, out.y, out.z})
        if (std::fabs(c) > limit)
            throw JsonFieldError(std::string("\"") + key + "\" holds " + std::to_string(c) + ", outside -" +
                                 std::to_string(int(limit)) + " to " + std::to_string(int(limit)));
}
}  // namespace

VyxLevelAddonsData VyxLevelAddonsData::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a decoration");
    VyxLevelAddonsData d;
    ReadVector(obj, "position", kMaxPlace, d.position);
    ReadVector(obj, "scale", kMaxPlace, d.scale);
    ReadVector(obj, "rotation", kMaxTurn, d.rotation);
    Read(obj, "name", d.name);
    Read(obj, "layer", d.layer);
    Read(obj, "order", d.order);
    // The range is one longer on the negative side, hence the extra -1: -32768 passes and 32768
    // throws.
    if (d.order < -kMaxOrder - 1 || d.order > kMaxOrder)
        throw JsonFieldError("\"order\" is " + std::to_string(d.order) + ", outside -32768 to 32767");
    return d;
}

nlohmann::ordered_json VyxLevelAddonsData::ToJson() const {
    nlohmann::ordered_json j;
    j["position"] = position.ToJson();
    j["scale"] = scale.ToJson();
    j["rotation"] = rotation.ToJson();
    j["name"] = name;
    j["layer"] = layer;
    j["order"] = order;
    return j;
}

VyxLevelAddonsDataList VyxLevelAddonsDataList::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a path's decorations");
    VyxLevelAddonsDataList l;
    Read(obj, "ptId", l.ptId);
    // A path without "adns" gets an empty list; a value of another kind is refused.
    if (const nlohmann::ordered_json* a = Find(obj, "adns")) {
        if (!a->is_array()) throw JsonFieldError("\"adns\" must be an array");
        for (const auto& d : *a) l.adns.push_back(VyxLevelAddonsData::FromJson(d));
    }
    return l;
}

nlohmann::ordered_json VyxLevelAddonsDataList::ToJson() const {
    nlohmann::ordered_json j;
    j["ptId"] = ptId;
    // Made as an array from the start, so that a path without decorations is written as [] and not
    // as null.
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& d : adns) a.push_back(d.ToJson());
    j["adns"] = a;
    return j;
}

// The pointer leads into Paths, so it is good only until that vector changes or goes away. When a
// number occurs twice, the earlier entry wins.
const VyxLevelAddonsDataList* VyxPathsAddonsDataList::FindPath(int ptId) const {
    for (const auto& p : Paths)
        if (p.ptId == ptId) return &p;
    return nullptr;
}

// Malformed text throws the JSON library's own parse error, not a JsonFieldError, so a caller that
// reports bad files has to expect both.
VyxPathsAddonsDataList VyxPathsAddonsDataList::FromJsonText(const std::string& text) {
    return FromJson(nlohmann::ordered_json::parse(text));
}

VyxPathsAddonsDataList VyxPathsAddonsDataList::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a decoration file");
    VyxPathsAddonsDataList l;
    if (const nlohmann::ordered_json* a = Find(obj, "Paths")) {
        if (!a->is_array()) throw JsonFieldError("\"Paths\" must be an array");
        for (const auto& p : *a) l.Paths.push_back(VyxLevelAddonsDataList::FromJson(p));
    }
    return l;
}

nlohmann::ordered_json VyxPathsAddonsDataList::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& p : Paths) a.push_back(p.ToJson());
    j["Paths"] = a;
    return j;
}

}  // namespace tamrik
