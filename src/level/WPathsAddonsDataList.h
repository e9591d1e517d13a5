// The older decoration records, which only the level editor reads: per path file number, the
// sprite sheet name and the sprites placed along that path. They are stored as our own JSON
// text resource under "GameAddons/AddonsData/NormalGame/background" followed by the
// background number (the sprite is named by its resource path).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace tamrik {

struct LevelAddonData {
    std::string nme;
    engine::Vector3 pos{};
    engine::Vector3 scl{};
    engine::Vector3 rot{};  // Euler angles in degrees
    std::string sprt;       // the sprite's resource path
    std::string lyr;
    int ord = 0;

    void AssignRoundedParameters(engine::Vector3 position, engine::Vector3 scale, engine::Vector3 rotation);

    static LevelAddonData FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct AddonsDataList {
    int ptId = 0;
    std::string spNme;
    std::vector<LevelAddonData> adns;

    static AddonsDataList FromJson(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json ToJson() const;
};

struct WPathsAddonsDataList {
    static constexpr const char* kResourcePrefix = "GameAddons/AddonsData/NormalGame/background";

    std::vector<AddonsDataList> Paths;

    // The last entry for a path file number (the editor's rule), or null.
    const AddonsDataList* FindLastPath(int ptId) const;

    static WPathsAddonsDataList FromJsonText(const std::string& text);
    nlohmann::ordered_json ToJson() const;
    // The records of a background; none (and a logged error) when the resource is missing or
    // does not read.
    static std::optional<WPathsAddonsDataList> Load(int background);
};

}  // namespace tamrik
