// The add-ons editor: shows one level's background, its paths as the game samples them with
// the end hole, the crossings, shooters and flowers, and the sprites placed over the level —
// bridges over the crossings (one file per map index) or decorations (one file per
// background). Sprites are picked with a click, dragged with the right button, edited in the
// fields, added from the palette and deleted; every load checks that each crossing has its
// bridge and lays the missing ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/LevelElements.h"
#include "level/VyxPathsAddonsDataList.h"
#include "level/WLevel.h"
#include "level/WMaths.h"

namespace engine {
class GameObject;
namespace ui {
class Dropdown;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class AddonsEditorScene : public engine::Component {
public:
    static constexpr int kLastLevel = 2340;
    // Clicks above this height (screen pixels from the bottom) belong to the controls.
    static constexpr float kViewHeight = 720.0f;

    static inline std::string resourcesDir;
    static inline int firstLevel = 1;
    // Whether the screen starts on the bridges (true) or the decorations of each background.
    static inline bool startInBridgesMode = true;

    // (background - 1) % 5 + 1, the remainder taken towards zero.
    static int MapIndexOf(int backgroundIndex);
    // 1 / screenScale + 2.84.
    static float OrthographicSizeFor(float screenScale);
    // The palette's cell size for a number of images.
    static int PaletteCellSize(int imageCount);
    // An image name is a plain file name: no folder separators and no "..".
    static bool IsSafeImageName(const std::string& name);

    int currentLevelIndex = 1;
    float screenScale = 1.0f;
    bool bridgesMode = true;
    std::optional<WLevel> currentLevel;
    int mapIndex = 0;
    LevelElements levelElements;
    VyxPathsAddonsDataList addonsFile;
    // The entry of addonsFile that belongs to the level's path.
    int currentEntry = -1;
    std::vector<std::string> paletteNames;
    int paletteChoice = -1;
    engine::Ref<engine::GameObject> selectedAddon, pickedAddon;
    bool dragging = false;
    bool needUpdate = false;
    std::vector<PathSamples> pathSamples;
    std::vector<std::optional<std::vector<int>>> pathCrossings;
    std::vector<engine::Ref<engine::GameObject>> shooterObjects, flowerObjects, addonObjects;
    bool hasCrossings = false;
    bool bridgesRegenerated = false;
    bool autoScanning = false;

    // Controls and roots, set by the scene builder.
    engine::Ref<engine::ui::InputField> levelField, screenScaleField, pathField, bgFiled, addonPositionXField,
        addonPositionYField, addonPositionZField, addonRotationXField, addonRotationYField, addonRotationZField,
        addonScaleXField, addonScaleYField, addonScaleZField, addonNameField, addonOrderInLayerField;
    engine::Ref<engine::ui::Text> currentPathText, autoScanAllLevelText;
    engine::Ref<engine::ui::Dropdown> addonSoringLayerDropdown;
    engine::Ref<engine::GameObject> pathsRoot, shootersRoot, flowersRoot, holeRoot, crossesRoot, topAddonInfoRoot,
        addAddonSpriteButton, deletAddonSpriteButton, gameRoot, addonsRoot, gameBackground, paletteRoot;
    std::vector<engine::Ref<engine::ui::Image>> paletteCells;

    // The records of the level's path (empty when none is loaded).
    std::vector<VyxLevelAddonsData>& currentAddons();

    void Start() override;
    void Update() override;

    void OnLevelChange();
    void OnPreLevelButtonPress();
    void OnNextLevelButtonPress();
    void OnScreenScaleEndEdit();
    // axis 0..2 of position (0), rotation (1) or scale (2), read from its own field.
    void OnAddonTransformEndEdit(int what, int axis);
    void OnAddonSortingLayerValueChange();
    void OnAddonOrderInLayerEndEdit();
    void OnAddAddonSpriteButtonPressed();
    void OnDeleteAddonSpriteButtonPressed();
    bool OnSaveAddonsButtonPressed();
    void OnAutoScanAllLevelButtonPressed();
    void OnPaletteCellClicked(int cell);

    void LoadEditedLevel();
    void BuildLevelObjects();
    void SyncAddonRecords();
    void RefreshPalette();
    std::string AddonsFilePath() const;

private:
    engine::Routine AutoScanLevels();
    void DrawPath(int k);
    void Select(engine::GameObject* go);
    engine::Vector2 MouseWorld() const;
};

}  // namespace tamrik
