/*
 * Shows the level's paths, shooters, flowers and boss positions as markers that can be picked and
 * dragged, and writes their positions back into levelElements. Edits take one of two routes.
 * Adding, deleting or resetting changes levelElements first and then calls Rebuild, which makes
 * the markers anew. Dragging, moving and rotating touch only the markers and set needUpdate, after
 * which Update has ReadBackPositions copy them back and redraw the paths. Both routes rely on
 * marker i standing for element i of its list, and the marker names carry the same indices.
 */
#include "editor/MakerPathEditor.h"

#include <algorithm>

#include "core/LogManager.h"
#include "editor/EditorArt.h"
#include "editor/LevelMakerScene.h"
#include "editor/MakerFieldText.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Dropdown.h"
#include "level/Vector2Serializer.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace makertext;

namespace {

// White is the resting tint of markers outside the second path, whose points rest in magenta.
// Green marks the chosen marker and cyan the points of a degenerate segment.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kCrossBlue{0, 0, 1, 0.5f};
constexpr const char* kMarkerSprite = EditorArt::kMarker;
// In file coordinates, unlike marker positions, so these points are stored without going through
// WorldToFile.
const Vector2 kResetPath[3] = {{100, 800}, {420, 780}, {800, 760}};

void RegisterMarkerSprite() { EditorArt::Register(); }

// Passes a missing object on as a null transform, which DestroyChildren accepts.
engine::Transform* Tr(const engine::Ref<GameObject>& go) { return go ? go->transform() : nullptr; }

void DestroyChildren(engine::Transform* root) {
    if (!root) return;
    // Counts down so that the indices still to be visited stay valid even if a destroyed child
    // leaves the list at once.
    for (int i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
}

void Tint(GameObject* marker, Color c) {
    if (!marker) return;
    if (auto* r = marker->GetComponent<engine::SpriteRenderer>()) r->setColor(c);
}

// The marker must not be null; callers test it first.
Vector2 MarkerWorld(const engine::Ref<GameObject>& marker) {
    const Vector3 p = marker->transform()->position();
    return {p.x, p.y};
}

// "Path_0_Point_3" gives "Path", "0", "Point" and "3". A name without an underscore comes back
// whole as a single part, so the result is never empty.
std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t u = name.find('_', start);
        parts.push_back(name.substr(start, u == std::string::npos ? std::string::npos : u - start));
        if (u == std::string::npos) break;
        start = u + 1;
    }
    return parts;
}

}  // namespace

// The order matters: a drag made in this call is read back by step 1 of the same call, while a
// shift made by MoveAll in step 2 sets needUpdate again and is read back in the next one.
void MakerPathEditor::Update(Vector2 mouseWorld) {
    using engine::Input;
    // Picking and dragging markers with the left button.
    if (Input::GetMouseButtonDown(0)) {
        // A click that hits no marker keeps the earlier choice.
        if (GameObject* picked = PickMarker(mouseWorld)) {
            m_scene.choosenObject = picked;
            m_dragged = picked;
            // Keeps the grabbed spot under the cursor. A marker at (2, 1) clicked at (2.5, 1.5)
            // has the offset (-0.5, -0.5), so it stays put until the mouse moves instead of
            // jumping to it.
            m_dragOffset = MarkerWorld(m_scene.choosenObject) - mouseWorld;
            m_scene.needUpdate = true;
        }
    } else if (m_dragged && Input::GetMouseButton(0)) {
        const Vector2 to = mouseWorld + m_dragOffset;
        // Reading back samples the paths again, so it is requested only when the marker really
        // changes place and not while the button is merely held.
        if ((MarkerWorld(m_dragged) - to).sqrMagnitude() > 0.0f) {
            m_dragged->transform()->setPosition({to.x, to.y, 0.0f});
            m_scene.needUpdate = true;
        }
    }
    if (Input::GetMouseButtonUp(0)) m_dragged = engine::Ref<GameObject>();

    // 1. Read back, and show what the chosen marker is.
    if (m_scene.needUpdate) ShowChosenMarker();
    // 2. Held move buttons move the whole layout.
    if (isMoving) MoveAll();
    // 3. A right click inserts a point after the nearest point of the chosen path.
    if (rightClickAddsPoints && Input::GetMouseButtonDown(1) && selectedPathIndex >= 0 && selectedPathIndex < 2 &&
        selectedPathIndex < int(m_scene.levelElements.paths.size()) && !pointObjects[selectedPathIndex].empty()) {
        const auto& markers = pointObjects[selectedPathIndex];
        // This is a squared distance, as is d. If no marker lies closer than this limit, nearest
        // keeps the last index and the new point is appended.
        float best = 100000.0f;
        int nearest = int(markers.size()) - 1;
        for (size_t i = 0; i < markers.size(); ++i) {
            if (!markers[i]) continue;
            const float d = (MarkerWorld(markers[i]) - mouseWorld).sqrMagnitude();
            if (d < best) {
                best = d;
                nearest = int(i);
            }
        }
        // With marker 2 nearest, the new point gets index 3 and the old point 3 becomes 4. The
        // call rebuilds the markers and so empties the list behind the markers reference, which
        // must not be used after it.
        OnAddPointButtonPress(nearest + 1, mouseWorld);
    }
}

void MakerPathEditor::ShowChosenMarker() {
    LogManager::Debug(LogTags::LevelBuilder, "Update===>");
    m_scene.needUpdate = false;
    // Has to come before the green tint below, because reading back returns the markers to their
    // resting colours, which is also what clears the previously chosen one.
    ReadBackPositions();
    bool show = false;
    if (m_scene.choosenObject) {
        const std::string name = m_scene.choosenObject->name();
        const auto parts = SplitName(name);
        // Part 1 is the path and part 3 the point, hence the demand for four parts.
        if (name.find("_Point") != std::string::npos && parts.size() >= 4) {
            show = true;
            m_scene.SetFieldText("removeEditField", parts[3]);
            selectedPathIndex = ParseInt(parts[1]).value_or(0);
            // The fallback of -1 is an index that OnDeleteButtonPressed refuses, so an unreadable
            // number cannot delete point 0.
            selectedPointIndex = ParseInt(parts[3]).value_or(-1);
        } else if (name.find("Shooter") != std::string::npos && m_scene.levelElements.shooterPositions.size() > 1 &&
                   parts.size() >= 2) {
            show = true;
            m_scene.SetFieldText("removeEditField", parts[1]);
            selectedShooterIndex = ParseInt(parts[1]).value_or(0);
        } else if (name.find("Flower") != std::string::npos && !m_scene.levelElements.flowerCoordinates.empty() &&
                   parts.size() >= 2) {
            show = true;
            m_scene.SetFieldText("removeEditField", parts[1]);
            selectedFlowerIndex = ParseInt(parts[1]).value_or(0);
        }
        if (show) Tint(m_scene.choosenObject.get(), kGreen);
    }
    if (m_scene.removeEditRoot) m_scene.removeEditRoot->SetActive(show);
}

// Shifts the markers by one step per call and leaves levelElements to the next read-back. Giving
// all of them the same step keeps the layout's shape.
void MakerPathEditor::MoveAll() {
    const auto move = [this](const engine::Ref<GameObject>& m) {
        if (!m) return;
        const Vector2 p = MarkerWorld(m);
        m->transform()->setPosition({p.x + moveStepX, p.y + moveStepY, 0.0f});
    };
    for (auto& list : pointObjects)
        for (auto& m : list) move(m);
    for (auto& m : shooterObjects) move(m);
    for (auto& m : flowerObjects) move(m);
    if (IsBossLevel())
        for (auto& m : bossObjects) move(m);
    m_scene.needUpdate = true;
}

// Decides whether boss markers are built, moved and read back. A missing chapter or entry counts
// as no boss level.
bool MakerPathEditor::IsBossLevel() const {
    if (!m_scene.chapterLevels) return false;
    auto it = m_scene.chapterLevels->find(m_scene.currentLevelIndex);
    return it != m_scene.chapterLevels->end() && it->second.levelType == LevelType::VADUVOR;
}

// Call it after levelElements has been changed, since the markers are made from it. The choice is
// dropped because its marker is among those destroyed, and needUpdate lets the next
// ShowChosenMarker hide the edit panel.
void MakerPathEditor::Rebuild() {
    BuildLevelObjects();
    m_scene.choosenObject = engine::Ref<GameObject>();
    m_scene.needUpdate = true;
}

void MakerPathEditor::OnMoveButtonDown(int direction) {
    isMoving = true;
    // 0 is up, 1 down, 2 left and 3 right. Each case sets both steps, so one direction replaces
    // another and does not add to it.
    switch (direction) {
        case 0: moveStepX = 0.0f, moveStepY = 0.05f; break;
        case 1: moveStepX = 0.0f, moveStepY = -0.05f; break;
        case 2: moveStepX = -0.05f, moveStepY = 0.0f; break;
        case 3: moveStepX = 0.05f, moveStepY = 0.0f; break;
        default: break;
    }
}

void MakerPathEditor::OnMoveButtonUp() {
    isMoving = false;
    moveStepX = moveStepY = 0.0f;
}

// Turns the marker positions only; needUpdate has them written to levelElements later. The markers
// all get the same turn, so they keep their places relative to one another.
void MakerPathEditor::OnRotateButtonPressed() {
    const auto turn = [](const engine::Ref<GameObject>& m) {
        if (!m) return;
        const Vector2 p = Vector2Extension::Rotate(MarkerWorld(m), -90.0f);
        m->transform()->setPosition({p.x, p.y, 0.0f});
    };
    for (auto& list : pointObjects)
        for (auto& m : list) turn(m);
    for (auto& m : shooterObjects) turn(m);
    for (auto& m : flowerObjects) turn(m);
    if (IsBossLevel())
        for (auto& m : bossObjects) turn(m);
    m_scene.needUpdate = true;
}

void MakerPathEditor::OnAddPathButtonPressed() {
    // There are at most two paths. Once both exist, the button switches the selection between them
    // and needs no rebuild, as no element changes.
    if (m_scene.levelElements.paths.size() >= 2) {
        selectedPathIndex = selectedPathIndex == 0 ? 1 : 0;
        return;
    }
    BallPath path;
    for (const Vector2& p : kResetPath) path.points.push_back(Ser(p));
    m_scene.levelElements.paths.push_back(path);
    selectedPathIndex = int(m_scene.levelElements.paths.size()) - 1;
    Rebuild();
}

void MakerPathEditor::OnAddShooterButtonPressed() {
    if (m_scene.levelElements.shooterPositions.size() > 1) {
        m_scene.ShowErrorMessage("已经有多个炮台");
        return;
    }
    // The assignment below reads element 0, so an empty list has to be turned away here.
    if (m_scene.levelElements.shooterPositions.empty()) {
        LogManager::Error(LogTags::LevelBuilder, "The path file has no shooter to add a second one to");
        return;
    }
    m_scene.levelElements.shooterPositions = {m_scene.levelElements.shooterPositions[0], Ser({300, 300})};
    Rebuild();
}

void MakerPathEditor::OnAddFlowerButtonPressed() {
    m_scene.levelElements.flowerCoordinates.push_back(Ser({300, 300}));
    Rebuild();
}

// The chosen marker's name picks the list, and the indices stored by ShowChosenMarker pick the
// element. Boss markers match no branch, so they are not deleted.
void MakerPathEditor::OnDeleteButtonPressed() {
    if (!m_scene.choosenObject) return;
    const std::string name = m_scene.choosenObject->name();
    if (name.find("_Point") != std::string::npos) {
        if (selectedPathIndex < 0 || selectedPathIndex >= int(m_scene.levelElements.paths.size())) return;
        auto& points = m_scene.levelElements.paths[size_t(selectedPathIndex)].points;
        // A path keeps at least three points. With four, one may go; with three, the first path
        // refuses, while the second is removed as a whole and the selection returns to path 0.
        if (points.size() < 4) {
            if (selectedPathIndex == 0) {
                m_scene.ShowErrorMessage("轨道上的点过少，不能再删除了");
                return;
            }
            m_scene.levelElements.paths.erase(m_scene.levelElements.paths.begin() + selectedPathIndex);
            selectedPathIndex = 0;
        } else {
            if (selectedPointIndex < 0 || selectedPointIndex >= int(points.size())) return;
            points.erase(points.begin() + selectedPointIndex);
        }
    } else if (name.find("Shooter") != std::string::npos) {
        if (m_scene.levelElements.shooterPositions.size() <= 1) {
            m_scene.ShowErrorMessage("至少需要一个炮台");
            return;
        }
        if (selectedShooterIndex < 0 || selectedShooterIndex >= int(m_scene.levelElements.shooterPositions.size())) return;
        m_scene.levelElements.shooterPositions.erase(m_scene.levelElements.shooterPositions.begin() + selectedShooterIndex);
    } else if (name.find("Flower") != std::string::npos) {
        if (selectedFlowerIndex < 0 || selectedFlowerIndex >= int(m_scene.levelElements.flowerCoordinates.size())) return;
        m_scene.levelElements.flowerCoordinates.erase(m_scene.levelElements.flowerCoordinates.begin() + selectedFlowerIndex);
    } else {
        return;
    }
    // Reached only when something was erased. The new markers are numbered from 0 again, which
    // closes the gap in the indices.
    Rebuild();
}

// Leaves one three-point path, one shooter and no flowers. The boss coordinates and the path
// difficulty stay as they are.
void MakerPathEditor::OnResetButtonPressed() {
    BallPath path;
    for (const Vector2& p : kResetPath) path.points.push_back(Ser(p));
    m_scene.levelElements.paths = {path};
    m_scene.levelElements.shooterPositions = {Ser({500, 300})};
    m_scene.levelElements.flowerCoordinates.clear();
    selectedPathIndex = 0;
    Rebuild();
}

void MakerPathEditor::OnAddPointButtonPress(int index, Vector2 worldPosition) {
    if (selectedPathIndex < 0 || selectedPathIndex >= int(m_scene.levelElements.paths.size())) return;
    auto& points = m_scene.levelElements.paths[size_t(selectedPathIndex)].points;
    // Keeps the insertion point valid: -5 becomes 0 and inserts before the first point, while a
    // value beyond the size appends.
    index = std::clamp(index, 0, int(points.size()));
    points.insert(points.begin() + index, Ser(m_scene.WorldToFile(worldPosition)));
    Rebuild();
}

// The name is more than a label for people: PickMarker, ShowChosenMarker and OnDeleteButtonPressed
// tell markers apart by it, so its format must stay in step with them.
GameObject* MakerPathEditor::MakeMarker(const std::string& name, engine::Transform* parent, Vector2 world,
                                        const std::string& label, Color tint) {
    RegisterMarkerSprite();
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition({world.x, world.y, 0.0f});
    go->transform()->setLocalScale({0.6f, 0.6f, 1.0f});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->setSprite(engine::Sprites::Load(kMarkerSprite));
    sprite->setSortingOrder(10);
    sprite->setColor(tint);
    // The collider sits on the named object itself, not on the label below it, so that PickMarker
    // gets that name from the collider it hits.
    go->AddComponent<engine::CircleCollider2D>()->setRadius(0.16f);
    GameObject* body = GameObject::Create("Body", go->transform());
    GameObject* text = GameObject::Create("Label", body->transform());
    auto* t = text->AddComponent<engine::TextRenderer>();
    t->setText(label);
    t->setFontSize(20);
    t->setColor(Color{0.05f, 0.05f, 0.1f, 1});
    // One above the sprite's order of 10, so the label is drawn over the marker.
    t->setSortingOrder(11);
    return go;
}

// Old objects are destroyed and all lists emptied before anything is made, so that list positions
// match levelElements again.
void MakerPathEditor::BuildLevelObjects() {
    for (auto* root : {Tr(m_scene.pointsRoot), Tr(m_scene.pathsRoot), Tr(m_scene.shootersRoot), Tr(m_scene.flowersRoot), Tr(m_scene.bossRoot)})
        DestroyChildren(root);
    pathLines.clear();
    pathSamples.clear();
    pathCrossings.clear();
    degenerateSegments.clear();
    shooterObjects.clear();
    flowerObjects.clear();
    bossObjects.clear();
    pointObjects[0].clear();
    pointObjects[1].clear();
    // Bounded by two as well as by the path count, because pointObjects holds two lists.
    for (size_t p = 0; p < m_scene.levelElements.paths.size() && p < 2; ++p) {
        GameObject* line = GameObject::Create("Path" + Num(int(p)), Tr(m_scene.pathsRoot));
        auto* lr = line->AddComponent<engine::LineRenderer>();
        lr->setStartWidth(0.12f);
        lr->setEndWidth(0.12f);
        lr->setStartColor(p == 0 ? Color{1.0f, 0.85f, 0.3f, 0.9f} : Color{1.0f, 0.4f, 1.0f, 0.9f});
        lr->setEndColor(p == 0 ? Color{1.0f, 0.55f, 0.1f, 0.9f} : Color{0.7f, 0.2f, 0.8f, 0.9f});
        // The line, samples, crossings and degenerate index of path p share position p. All four
        // are added before DrawPath, which writes into those slots.
        pathLines.emplace_back(lr);
        pathSamples.emplace_back();
        pathCrossings.emplace_back();
        // -1 means that no degenerate segment was found.
        degenerateSegments.push_back(-1);
        const auto& points = m_scene.levelElements.paths[p].points;
        for (size_t i = 0; i < points.size(); ++i)
            pointObjects[p].emplace_back(MakeMarker("Path_" + Num(int(p)) + "_Point_" + Num(int(i)), Tr(m_scene.pointsRoot),
                                                    m_scene.FileToWorld(points[i].ToVector2()), Num(int(i)),
                                                    p == 0 ? kWhite : kMagenta));
        // Comes after the markers are made, since DrawPath may tint some of them cyan.
        DrawPath(int(p));
    }
    for (size_t i = 0; i < m_scene.levelElements.shooterPositions.size(); ++i)
        shooterObjects.emplace_back(MakeMarker("Shooter_" + Num(int(i)), Tr(m_scene.shootersRoot),
                                               m_scene.FileToWorld(m_scene.levelElements.shooterPositions[i].ToVector2()),
                                               Num(int(i)), kWhite));
    for (size_t i = 0; i < m_scene.levelElements.flowerCoordinates.size(); ++i)
        flowerObjects.emplace_back(MakeMarker("Flower_" + Num(int(i)), Tr(m_scene.flowersRoot),
                                              m_scene.FileToWorld(m_scene.levelElements.flowerCoordinates[i].ToVector2()), Num(int(i)),
                                              kWhite));
    if (IsBossLevel())
        for (size_t i = 0; i < m_scene.levelElements.vaduvorCoordinates.size(); ++i)
            bossObjects.emplace_back(MakeMarker("Boss_" + Num(int(i)), Tr(m_scene.bossRoot),
                                                m_scene.FileToWorld(m_scene.levelElements.vaduvorCoordinates[i].ToVector2()),
                                                Num(int(i)), kWhite));
    if (m_scene.pathDifficultyDropdown) m_scene.pathDifficultyDropdown->SetValueWithoutNotify(m_scene.levelElements.pathDifficulty);
    ShowCrossings();
}

void MakerPathEditor::ReadBackPositions() {
    for (size_t p = 0; p < m_scene.levelElements.paths.size() && p < 2; ++p) {
        auto& points = m_scene.levelElements.paths[p].points;
        // Checks both sizes, so a list and its markers may differ in length without an access out
        // of range.
        for (size_t i = 0; i < points.size() && i < pointObjects[p].size(); ++i) {
            if (!pointObjects[p][i]) continue;
            points[i] = Ser(m_scene.WorldToFile(MarkerWorld(pointObjects[p][i])));
            Tint(pointObjects[p][i].get(), p == 0 ? kWhite : kMagenta);
        }
        // Must follow the loop: DrawPath samples the points just read back, and its cyan tint
        // would be lost if the resting tint came later.
        DrawPath(int(p));
    }
    const auto readList = [this](std::vector<Vector2Serializer>& items, std::vector<engine::Ref<GameObject>>& markers) {
        for (size_t i = 0; i < items.size() && i < markers.size(); ++i) {
            if (!markers[i]) continue;
            items[i] = Ser(m_scene.WorldToFile(MarkerWorld(markers[i])));
            Tint(markers[i].get(), kWhite);
        }
    };
    readList(m_scene.levelElements.shooterPositions, shooterObjects);
    readList(m_scene.levelElements.flowerCoordinates, flowerObjects);
    if (IsBossLevel()) readList(m_scene.levelElements.vaduvorCoordinates, bossObjects);
    ShowCrossings();
}

void MakerPathEditor::DrawPath(int p) {
    if (p < 0 || p >= int(m_scene.levelElements.paths.size()) || p >= int(pathLines.size())) return;
    const BallPath& path = m_scene.levelElements.paths[size_t(p)];
    const auto sampled = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(path, 0.0f, m_scene.isSpline), p);
    degenerateSegments[size_t(p)] = sampled.degenerateSegment;
    // A degenerate segment starting at point 2 tints markers 2, 3 and 4; indices past the last
    // marker are skipped.
    if (sampled.degenerateSegment >= 0) {
        LogManager::Error(LogTags::LevelBuilder, "currentLevelIndex=======>:{0}", m_scene.currentLevelIndex);
        for (int k = 0; k < 3; ++k) {
            const size_t i = size_t(sampled.degenerateSegment + k);
            if (p < 2 && i < pointObjects[p].size()) Tint(pointObjects[p][i].get(), kCyan);
        }
    }
    const PathSamples& samples = sampled.samples;
    // The line uses every hundredth sample: 1000 samples give the ten at 0, 100 and so on to 900.
    // Below 100 samples m is 0, so the loop with its division by m does not run and the line gets
    // no vertices.
    const int m = int(samples.size() / 100);
    std::vector<Vector3> vertices;
    vertices.reserve(size_t(m));
    for (int j = 0; j < m; ++j) {
        const PathSample& s = samples[size_t(100 * j)];
        // The depth falls steadily along the path, so places where it crosses itself differ in z.
        // With m = 10 it goes from 3.07 at j = 0 to 0.37 at j = 9.
        vertices.push_back({s[0], s[1], ((float(j) + 0.1f) / float(m)) * -3.0f + 3.1f});
    }
    if (auto& line = pathLines[size_t(p)]) {
        line->SetPositions(vertices);
        line->Simplify(0.008f);
    }
    // Keeps the full samples and not the thinned vertices, because the crossings stored below are
    // indices into them.
    pathSamples[size_t(p)] = samples;
    const auto a = EditorPathSampler::FindPathCrossings(samples, 320, false, m_scene.isSpline);
    // Crossings are searched for on the path and again on a copy turned by -90. They are kept only
    // if both searches find the same number; otherwise the slot is left unset.
    const auto turned = EditorPathSampler::SampleRotatedPath(path, p, -90.0f, m_scene.isSpline);
    const auto b = EditorPathSampler::FindPathCrossings(turned.samples, 320, true, m_scene.isSpline);
    if (a.earlier.size() == b.earlier.size())
        pathCrossings[size_t(p)] = a.earlier;
    else
        pathCrossings[size_t(p)].reset();
}

void MakerPathEditor::ShowCrossings() {
    DestroyChildren(Tr(m_scene.crossesRoot));
    if (!m_scene.crossesRoot) return;
    for (size_t p = 0; p < pathLines.size() && p < pathCrossings.size(); ++p) {
        // Unset means that the two searches disagreed, and it ends the loop. An empty list is
        // different: it simply draws no marks for its path.
        if (!pathCrossings[p]) break;
        for (size_t k = 0; k < pathCrossings[p]->size(); ++k) {
            const int index = (*pathCrossings[p])[k];
            if (index < 0 || index >= int(pathSamples[p].size())) continue;
            const PathSample& s = pathSamples[p][size_t(index)];
            GameObject* marker = MakeMarker("Path_" + Num(int(p)) + "_Crosses_" + Num(int(k)), Tr(m_scene.crossesRoot),
                                            {s[0], s[1]}, "X", kCrossBlue);
            // Crossing markers show places; they are not picked.
            if (auto* c = marker->GetComponent<engine::CircleCollider2D>()) c->setEnabled(false);
        }
    }
}

// Returns the first overlapping object whose name is that of an editable marker, or null if there
// is none. Comparing rfind at position 0 with 0 tests how the name begins, while "_Point_" may
// stand anywhere because the path number comes before it.
GameObject* MakerPathEditor::PickMarker(Vector2 world) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world)) {
        GameObject* go = c->gameObject();
        const std::string& name = go->name();
        if (name.find("_Point_") != std::string::npos || name.rfind("Shooter_", 0) == 0 ||
            name.rfind("Flower_", 0) == 0 || name.rfind("Boss_", 0) == 0)
            return go;
    }
    return nullptr;
}

}  // namespace tamrik
