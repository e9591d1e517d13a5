// Plain point records of the level files: {"x", "y"} and {"x", "y", "z"}.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace tamrik {

struct Vector2Serializer {
    float x = 0.0f;
    float y = 0.0f;

    Vector2Serializer() = default;
    Vector2Serializer(float x_, float y_) : x(x_), y(y_) {}
    engine::Vector2 ToVector2() const { return {x, y}; }

    static Vector2Serializer FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct Vector3Serializer {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3Serializer() = default;
    Vector3Serializer(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    engine::Vector3 ToVector3() const { return {x, y, z}; }

    static Vector3Serializer FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

// Turns a point about the origin by degrees (counter-clockwise positive), in single precision.
struct Vector2Extension {
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
};

}  // namespace tamrik
