// A path file: the level's paths (control points in editor pixels, start to hole), the
// shooter places, the flower places and the boss stands.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/Vector2Serializer.h"

namespace tamrik {

struct BallPath {
    // Control points from the path's start (where balls enter) to its end (the hole); the path
    // needs three or more to have any length.
    std::vector<Vector2Serializer> points;

    static BallPath FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct LevelElements {
    int pathDifficulty = 0;
    std::vector<BallPath> paths;
    std::vector<Vector2Serializer> shooterPositions;
    std::vector<Vector2Serializer> flowerCoordinates;
    std::vector<Vector2Serializer> vaduvorCoordinates;

    static LevelElements FromJsonText(const std::string& text);
    static LevelElements FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace tamrik
