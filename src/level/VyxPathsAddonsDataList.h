// A decoration file (bridges or addons of one background): per path file number, the sprites
// placed along that path, relative to the decoration root.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/Vector2Serializer.h"

namespace tamrik {

struct VyxLevelAddonsData {
    Vector3Serializer position;
    Vector3Serializer scale;
    Vector3Serializer rotation;  // Euler angles in degrees
    std::string name;            // sprite resource name
    std::string layer;           // sorting layer
    int order = 0;

    static VyxLevelAddonsData FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct VyxLevelAddonsDataList {
    int ptId = 0;  // the path file number these decorations belong to
    std::vector<VyxLevelAddonsData> adns;

    static VyxLevelAddonsDataList FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct VyxPathsAddonsDataList {
    std::vector<VyxLevelAddonsDataList> Paths;

    // The first entry for a path file number, or null.
    const VyxLevelAddonsDataList* FindPath(int ptId) const;

    static VyxPathsAddonsDataList FromJsonText(const std::string& text);
    static VyxPathsAddonsDataList FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace tamrik
