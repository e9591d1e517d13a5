// The level maker: the designers' screen that edits one level at a time — its parameters (the
// level file), its chapter entry (type, hard flag, star scores) and its path file, whose
// points, shooters, flowers and boss stands are markers in the editing area. The screen holds
// the level being edited and its controls, steps through levels and paths, and owns its three
// parts: the parameter form, the editing area and the files.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/MakerLevelFiles.h"
#include "editor/MakerParameterForm.h"
#include "editor/MakerPathEditor.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/LevelData.h"
#include "level/LevelElements.h"
#include "level/WLevel.h"

namespace engine {
class GameObject;
class Transform;
class LineRenderer;
namespace ui {
class Dropdown;
class InputField;
class Text;
class Toggle;
class Button;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class FadingAndFloatingText;

class LevelMakerScene : public engine::Component {
public:
    static constexpr int kLastLevel = 2340;
    static constexpr float pixelToWorldScale = 0.01f;
    static constexpr float worldToPixelScale = 100.0f;
    static constexpr float originOffsetX = 6.83f;
    static constexpr float originOffsetY = 3.84f;

    // The level type of a dropdown entry (an entry outside 0..3 stands for DESTROY_ALL), and
    // the entry of a level type (none for a type the dropdown does not list).
    static LevelType LevelTypeOfEntry(int entry);
    static std::optional<int> EntryOfLevelType(LevelType type);

    // Editor pixels to world units and back (two decimals, halves to even).
    static engine::Vector2 PixelToWorld(engine::Vector2 pixel);
    static engine::Vector2 WorldToPixel(engine::Vector2 world);
    // A place of the path file in the world and back: pixels, or in spline form world units
    // kept as they are (written back to two decimals).
    engine::Vector2 FileToWorld(engine::Vector2 place) const;
    engine::Vector2 WorldToFile(engine::Vector2 world) const;

    // The resources folder being edited (the project's "resources").
    static inline std::string resourcesDir;
    // The level the screen opens with.
    static inline int firstLevel = 1;
    // Whether the screen opens in import mode (the editor's --import option), which also
    // turns skipLocalPath on.
    static inline bool startInImportMode = false;

    // Import mode: levels, chapters and paths are read from the import folder (another game's
    // data, EditorFiles::ImportFolder) and saved into the project, each level with its
    // background lowered by one past level 40, its path number raised by 1000 and its chapter
    // numbered one lower; a path number the taken-paths file lists is not saved.
    bool importMode = false;
    // Whether the project's own level, chapter and path files are read.
    bool useLocalFiles = true;
    // Whether the project's path file is left unread after an import.
    bool skipLocalPath = false;
    // Whether the last imported path file was in spline form: its places are world units.
    bool isSpline = false;

    // Screen state.
    int currentLevelIndex = 1;
    std::optional<WLevel> currentLevel;
    // Whether currentLevel was read from the file of currentLevelIndex (it is not when that
    // file is missing and the previous level's parameters stay on screen).
    bool currentLevelFromFile = false;
    std::optional<std::map<int, LevelData>> chapterLevels;
    LevelElements levelElements;
    bool isAutoViewing = false;

    static inline bool needUpdate = false;
    static inline engine::Ref<engine::GameObject> choosenObject;

    // The screen's parts.
    MakerParameterForm form{*this};
    MakerPathEditor paths{*this};
    MakerLevelFiles files{*this};

    // Controls, set by the scene builder. Numeric text fields by their field names.
    std::map<std::string, engine::Ref<engine::ui::InputField>> fields;
    engine::Ref<engine::ui::Dropdown> levelTypeDropdown, levelDifficultyDropdown, pathTypeDropdown,
        pathDifficultyDropdown;
    engine::Ref<engine::ui::Toggle> hardLevel;
    // Red, blue, green, yellow, purple, orange.
    engine::Ref<engine::ui::Toggle> ballToggles[6];
    engine::Ref<engine::ui::Text> ballTypeNumberText, autoViewAllLevelText, checksText;
    engine::Ref<engine::GameObject> timeToComplete, predefinedPath2BallsPanel, tutorialButton, removeEditRoot;
    engine::Ref<engine::ui::Button> addPathButton, addShooterButton;
    engine::Ref<engine::GameObject> pathsRoot, pointsRoot, shootersRoot, flowersRoot, bossRoot, crossesRoot;
    // The floating notice every message of the screen goes through.
    engine::Ref<FadingAndFloatingText> ErrorMessage;

    void Start() override;
    void Update() override;

    void ShowErrorMessage(const std::string& text);

    // Level navigation.
    void OnLevelChange();
    void OnPreLevelButtonPress();
    void OnNextLevelButtonPress();
    void LoadEditedLevel() { files.LoadEditedLevel(); }
    void RefreshLevelFields() { form.RefreshLevelFields(); }

    // The parameter handlers that copy one text field into one level field, by handler name
    // ("OnStartBallNumberEndEdit", ...); false for a name that is none of them.
    bool OnParameterEndEdit(const std::string& handler) { return form.OnParameterEndEdit(handler); }
    void OnLevelDifficultyValueChange() { form.OnLevelDifficultyValueChange(); }
    void OnBallTypeToggleValueChanged() { form.OnBallTypeToggleValueChanged(); }
    void OnBallCreateRandomFactorEndEdit() { form.OnBallCreateRandomFactorEndEdit(); }
    void OnFreezeAveragePercentsEndEdit() { form.OnFreezeAveragePercentsEndEdit(); }
    void OnPowerBallEndEdit(const std::string& key) { form.OnPowerBallEndEdit(key); }
    void OnFlowerAppearanceEndEdit() { form.OnFlowerAppearanceEndEdit(); }
    // Checks a predefined-ball field ("predefinedShooterBallsField", ...); stores nothing.
    void OnPredefinendBalls(const std::string& field) { form.OnPredefinendBalls(field); }
    void OnLevelTypeChanged() { form.OnLevelTypeChanged(); }
    void OnHardLevelToggleValueChanged() { form.OnHardLevelToggleValueChanged(); }
    void OnScoreStarEndEdit() { form.OnScoreStarEndEdit(); }

    // Path editing.
    void OnMoveButtonDown(int direction) { paths.OnMoveButtonDown(direction); }
    void OnMoveButtonUp() { paths.OnMoveButtonUp(); }
    void OnRotateButtonPressed() { paths.OnRotateButtonPressed(); }
    void OnAddPathButtonPressed() { paths.OnAddPathButtonPressed(); }
    void OnAddShooterButtonPressed() { paths.OnAddShooterButtonPressed(); }
    void OnAddFlowerButtonPressed() { paths.OnAddFlowerButtonPressed(); }
    void OnDeleteButtonPressed() { paths.OnDeleteButtonPressed(); }
    void OnResetButtonPressed() { paths.OnResetButtonPressed(); }
    void OnRevertButtonPressed();
    void OnChoosePathTypeValueChange();
    void OnPathDifficultyValueChange();
    void OnPathChange();
    void OnNextPathButtonPress();
    void OnPrePathButtonPress();
    void OnAddPointButtonPress(int index, engine::Vector2 worldPosition) { paths.OnAddPointButtonPress(index, worldPosition); }
    void LoadPaths() { files.LoadPaths(); }
    void BuildLevelObjects() { paths.BuildLevelObjects(); }
    void ReadBackPositions() { paths.ReadBackPositions(); }
    void DrawPath(int p) { paths.DrawPath(p); }
    void ShowCrossings() { paths.ShowCrossings(); }
    engine::GameObject* PickMarker(engine::Vector2 world) { return paths.PickMarker(world); }

    int FindLastPathIndex(int n) const { return files.FindLastPathIndex(n); }
    int FindNextPathIndex(int n) const { return files.FindNextPathIndex(n); }
    int FindPreviousPathIndex(int n) const { return files.FindPreviousPathIndex(n); }
    std::optional<int> GetPathDifficulty(int n) const { return files.GetPathDifficulty(n); }

    // Saving. SavelLevelJson writes the level, its chapter and the map-part table as one set:
    // all of them or, when anything fails, none (the old files stay as they were).
    bool SavelLevelJson() { return files.SavelLevelJson(); }
    bool SaveLevelDataJson() { return files.SaveLevelDataJson(); }
    bool SaveMapPartJson() { return files.SaveMapPartJson(); }
    bool SavePathJson() { return files.SavePathJson(); }
    void AutoSaveAllLevelData();

    // Frames of the field text, for tests and the builder.
    std::string FieldText(const std::string& name) const;
    void SetFieldText(const std::string& name, const std::string& text);

private:
    engine::Routine AutoViewLevels();
    // The controls' state for this frame: the add-path caption, the add-shooter and tutorial
    // buttons, the time panel; Delete and the screen's keys while no field is being typed into.
    void UpdateControls();
    void ChangeLevelBy(int delta);
    void ChoosePathBy(bool next);
};

}  // namespace tamrik
