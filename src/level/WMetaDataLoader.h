// The level scene's loader: when the scene is made it turns the number of the level to play
// into a running level. It spends the boosters chosen before the level, reads and balances the
// level file, applies the league and boss changes, sets the chain speeds and the colour-run
// table, lays out the paths from the path file (samples, crossings, holes), places the shooter,
// shows the background and the decorations along the paths, prepares the shooter's colours,
// starts the music and reports the level start.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/InventoryItemType.h"
#include "engine/Template.h"
#include "level/LevelElements.h"
#include "level/WMaths.h"
#include "level/WMetaData.h"
#include "level/WLevel.h"
#include "level/WScene.h"

namespace engine {
class SpriteRenderer;
}

namespace tamrik {

class WMetaDataLoader : public WScene {
public:
    const engine::Template* levelPathTemplate = nullptr;
    engine::Transform* addonRoot = nullptr;
    engine::Transform* newAddonRoot = nullptr;
    // The background picture of the level.
    engine::SpriteRenderer* gameBackground = nullptr;
    int runLeft = 0;
    int lastColourIndex = 0;
    bool musicStarted = false;
    bool useBridges = true;
    // The level could not be set up (its files are missing or broken).
    bool loadFailed = false;

    void Awake() override;

    void LoadLevelScene();
    bool SetUpLevel();
    // The speeds of the level in play from its speedOfBallInPath.
    static void SetSpeed(bool unused = false);
    static void BuildRandomMatrix(const std::vector<int>& factors);
    void PrepareShooterColours();
    bool LoadPaths();
    void LoadBackground();
    void LoadPathAddons();
    void LoadAddons(int background, int path);
    void TurnAddonRoot();
    void StartLevelMusic();
    static void SetMainCamera();
    WBallType GetRandomBallForPath();

private:
    // The level's path file, read with its level file before anything is spent.
    std::optional<LevelElements> m_elements;
    std::shared_ptr<const std::vector<WMetaData::LevelPath>> m_paths;  // m_elements' paths sampled
    void FinishLoading();
    void FailLoading(const std::string& what);
};

}  // namespace tamrik
