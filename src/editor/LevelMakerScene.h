// The level maker: the designers' screen that edits one level at a time — its parameters (the
// level file), its chapter entry (type, hard flag, star scores) and its path file, whose
// points, shooters, flowers and boss stands are markers in the editing area. Every change is
// read back from the markers, the path is redrawn as the game will sample it and its
// self-crossings are marked; the level is checked against the designers' rules on every
// refresh, and saving writes the files the game plays.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorPathSampler.h"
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
    bool isRefreshing = false;
    bool isAutoViewing = false;

    // Path state.
    std::vector<engine::Ref<engine::GameObject>> pointObjects[2];
    std::vector<engine::Ref<engine::GameObject>> shooterObjects, flowerObjects, bossObjects;
    int selectedPathIndex = 0;
    int selectedPointIndex = -1;
    int selectedShooterIndex = 0;
    int selectedFlowerIndex = 0;
    bool isMoving = false;
    float moveStepX = 0.0f, moveStepY = 0.0f;
    bool rightClickAddsPoints = true;
    static inline bool needUpdate = false;
    static inline engine::Ref<engine::GameObject> choosenObject;

    // Drawing state, per path.
    std::vector<engine::Ref<engine::LineRenderer>> pathLines;
    std::vector<PathSamples> pathSamples;
    std::vector<std::optional<std::vector<int>>> pathCrossings;
    std::vector<int> degenerateSegments;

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

    // The error lines of the last refresh's level checks.
    std::vector<std::string> lastCheckLines;

    void Start() override;
    void Update() override;

    void ShowErrorMessage(const std::string& text);

    // Level navigation.
    void OnLevelChange();
    void OnPreLevelButtonPress();
    void OnNextLevelButtonPress();
    void LoadEditedLevel();
    void RefreshLevelFields();

    // The parameter handlers that copy one text field into one level field, by handler name
    // ("OnStartBallNumberEndEdit", ...); false for a name that is none of them.
    bool OnParameterEndEdit(const std::string& handler);
    void OnLevelDifficultyValueChange();
    void OnBallTypeToggleValueChanged();
    void OnBallCreateRandomFactorEndEdit();
    void OnFreezeAveragePercentsEndEdit();
    void OnPowerBallEndEdit(const std::string& key);
    void OnFlowerAppearanceEndEdit();
    // Checks a predefined-ball field ("predefinedShooterBallsField", ...); stores nothing.
    void OnPredefinendBalls(const std::string& field);
    void OnLevelTypeChanged();
    void OnHardLevelToggleValueChanged();
    void OnScoreStarEndEdit();

    // Path editing.
    void OnMoveButtonDown(int direction);
    void OnMoveButtonUp();
    void OnRotateButtonPressed();
    void OnAddPathButtonPressed();
    void OnAddShooterButtonPressed();
    void OnAddFlowerButtonPressed();
    void OnDeleteButtonPressed();
    void OnResetButtonPressed();
    void OnRevertButtonPressed();
    void OnChoosePathTypeValueChange();
    void OnPathDifficultyValueChange();
    void OnPathChange();
    void OnNextPathButtonPress();
    void OnPrePathButtonPress();
    void OnAddPointButtonPress(int index, engine::Vector2 worldPosition);
    void LoadPaths();
    void BuildLevelObjects();
    void ReadBackPositions();
    void DrawPath(int p);
    void ShowCrossings();
    // Picks the marker under a world point (none when there is none), as a click does.
    engine::GameObject* PickMarker(engine::Vector2 world);

    int FindLastPathIndex(int n) const;
    int FindNextPathIndex(int n) const;
    int FindPreviousPathIndex(int n) const;
    std::optional<int> GetPathDifficulty(int n) const;

    // Saving. SavelLevelJson writes the level, its chapter and the map-part table as one set:
    // all of them or, when anything fails, none (the old files stay as they were).
    bool SavelLevelJson();
    bool SaveLevelDataJson();
    bool SaveMapPartJson();
    bool SavePathJson();
    void AutoSaveAllLevelData();

    // Frames of the field text, for tests and the builder.
    std::string FieldText(const std::string& name) const;
    void SetFieldText(const std::string& name, const std::string& text);

private:
    engine::Routine AutoViewLevels();
    // The chapter file a save writes: the level's chapter, one lower in import mode.
    int SavedChapterNumber() const;
    // The walk's save of an imported level: the level set, then its path.
    void SaveImported();
    bool IsBossLevel() const;
    void Rebuild();
    engine::GameObject* MakeMarker(const std::string& name, engine::Transform* parent, engine::Vector2 world,
                                   const std::string& label, engine::Color tint);
    void RefreshChecks();
    void ChangeLevelBy(int delta);
    void ChoosePathBy(bool next);

    // The import adjustments were made to the level loaded last (they are made once).
    bool m_importAdjusted = false;
    // A path file of the level loaded last was read into levelElements.
    bool m_pathRead = false;
    engine::Ref<engine::GameObject> m_dragged;
    engine::Vector2 m_dragOffset;
};

}  // namespace tamrik
