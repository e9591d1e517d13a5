// The level maker's editing area: the markers of the path file's points, shooters, flowers and
// boss stands, picked and dragged with the mouse, moved and turned together, added and deleted;
// every change is read back from the markers, the paths are redrawn as the game will sample
// them, and their self-crossings are marked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/EditorPathSampler.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace tamrik {

class LevelMakerScene;

class MakerPathEditor {
public:
    explicit MakerPathEditor(LevelMakerScene& scene) : m_scene(scene) {}
    MakerPathEditor(const MakerPathEditor&) = delete;
    MakerPathEditor& operator=(const MakerPathEditor&) = delete;

    // The markers, per path and per kind, and what is chosen.
    std::vector<engine::Ref<engine::GameObject>> pointObjects[2];
    std::vector<engine::Ref<engine::GameObject>> shooterObjects, flowerObjects, bossObjects;
    int selectedPathIndex = 0;
    int selectedPointIndex = -1;
    int selectedShooterIndex = 0;
    int selectedFlowerIndex = 0;
    bool isMoving = false;
    float moveStepX = 0.0f, moveStepY = 0.0f;
    bool rightClickAddsPoints = true;

    // Drawing state, per path.
    std::vector<engine::Ref<engine::LineRenderer>> pathLines;
    std::vector<PathSamples> pathSamples;
    std::vector<std::optional<std::vector<int>>> pathCrossings;
    std::vector<int> degenerateSegments;

    // The area's frame: picking and dragging, reading back and showing the chosen marker,
    // moving while a move button is held, and a right click's new point.
    void Update(engine::Vector2 mouseWorld);

    void OnMoveButtonDown(int direction);
    void OnMoveButtonUp();
    void OnRotateButtonPressed();
    void OnAddPathButtonPressed();
    void OnAddShooterButtonPressed();
    void OnAddFlowerButtonPressed();
    void OnDeleteButtonPressed();
    void OnResetButtonPressed();
    void OnAddPointButtonPress(int index, engine::Vector2 worldPosition);
    void BuildLevelObjects();
    void ReadBackPositions();
    void DrawPath(int p);
    void ShowCrossings();
    // Picks the marker under a world point (none when there is none), as a click does.
    engine::GameObject* PickMarker(engine::Vector2 world);

private:
    bool IsBossLevel() const;
    void Rebuild();
    engine::GameObject* MakeMarker(const std::string& name, engine::Transform* parent, engine::Vector2 world,
                                   const std::string& label, engine::Color tint);
    // Reads the markers back and shows the chosen one in the remove panel.
    void ShowChosenMarker();
    // Every marker moves by the held move button's step.
    void MoveAll();

    LevelMakerScene& m_scene;
    engine::Ref<engine::GameObject> m_dragged;
    engine::Vector2 m_dragOffset;
};

}  // namespace tamrik
