/*
 * Reads and writes points as JSON objects with one member per axis, and turns a 2D point about the
 * origin.
 */
#include "level/Vector2Serializer.h"

#include <cmath>

#include "level/JsonFields.h"

namespace tamrik {

using namespace json_fields;

Vector2Serializer Vector2Serializer::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a point");
    Vector2Serializer v;
    Read(obj, "x", v.x);
    Read(obj, "y", v.y);
    return v;
}

nlohmann::ordered_json Vector2Serializer::ToJson() const {
    // An ordered_json keeps its members in the order they were added, so x is written before y.
    nlohmann::ordered_json j;
    j["x"] = Float(x);
    j["y"] = Float(y);
    return j;
}

Vector3Serializer Vector3Serializer::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a point");
    Vector3Serializer v;
    Read(obj, "x", v.x);
    Read(obj, "y", v.y);
    Read(obj, "z", v.z);
    return v;
}

nlohmann::ordered_json Vector3Serializer::ToJson() const {
    nlohmann::ordered_json j;
    j["x"] = Float(x);
    j["y"] = Float(y);
    j["z"] = Float(z);
    return j;
}

// For (1, 0) turned by 90 degrees, s is 1 and c is 0 within rounding, which gives (0, 1).
engine::Vector2 Vector2Extension::Rotate(engine::Vector2 v, float degrees) {
    const float rad = degrees * engine::Mathf::Deg2Rad;
    const float s = std::sin(rad);
    const float c = std::cos(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace tamrik
