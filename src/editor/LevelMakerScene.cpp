/*
 * Runs the level maker's screen: it loads a level at the start, steps through levels and path
 * files, and turns keys into calls of the button handlers. A change of level ends in
 * LoadEditedLevel and a change of path number in LoadPaths, so currentLevelIndex or
 * currentLevel->pathIndex must be set before the load. Update passes the mouse to the editing area
 * first and then refreshes the controls from the level's state. Automatic viewing is a routine
 * that shares isAutoViewing with its button and steps through the same next-level handler.
 */
#include "editor/LevelMakerScene.h"

#include <algorithm>
#include <cmath>

#include "core/LogManager.h"
#include "editor/EditorArt.h"
#include "editor/MakerFieldText.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "level/WGameSettings.h"
#include "ui/MapDisplays.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace makertext;

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
}  // namespace

// The inverse of EntryOfLevelType for entries 0 to 3, so the two switches must be changed
// together.
LevelType LevelMakerScene::LevelTypeOfEntry(int entry) {
    switch (entry) {
        case 1: return LevelType::DRAGONFLY;
        case 2: return LevelType::TIMED;
        case 3: return LevelType::VADUVOR;
        default: return LevelType::DESTROY_ALL;
    }
}

std::optional<int> LevelMakerScene::EntryOfLevelType(LevelType type) {
    switch (type) {
        case LevelType::DESTROY_ALL: return 0;
        case LevelType::DRAGONFLY: return 1;
        case LevelType::TIMED: return 2;
        case LevelType::VADUVOR: return 3;
        default: return std::nullopt;
    }
}

// Pixel y runs down and world y runs up: pixel (683, 384) is the world's origin and (783, 284) is
// (1, 1).
Vector2 LevelMakerScene::PixelToWorld(Vector2 pixel) {
    return {pixel.x * pixelToWorldScale - originOffsetX, originOffsetY - pixel.y * pixelToWorldScale};
}

Vector2 LevelMakerScene::WorldToPixel(Vector2 world) {
    return {RoundTwo((world.x + originOffsetX) * worldToPixelScale),
            RoundTwo((world.y - originOffsetY) * -worldToPixelScale)};
}

Vector2 LevelMakerScene::FileToWorld(Vector2 place) const { return isSpline ? place : PixelToWorld(place); }

Vector2 LevelMakerScene::WorldToFile(Vector2 world) const {
    return isSpline ? Vector2{RoundTwo(world.x), RoundTwo(world.y)} : WorldToPixel(world);
}

// An unknown or unset field reads as empty text, so callers treat it like a field left blank.
std::string LevelMakerScene::FieldText(const std::string& name) const {
    auto it = fields.find(name);
    return it != fields.end() && it->second ? it->second->text() : std::string();
}

// Uses the call that does not notify, since OnLevelChange writes to its own field and a
// notification there could call it again.
void LevelMakerScene::SetFieldText(const std::string& name, const std::string& text) {
    auto it = fields.find(name);
    if (it != fields.end() && it->second) it->second->SetTextWithoutNotify(text);
}

void LevelMakerScene::ShowErrorMessage(const std::string& text) {
    LogManager::Debug(LogTags::LevelBuilder, "{0}", text);
    if (!ErrorMessage) return;
    // The notice rises from the middle of the editing area, the world's origin.
    ErrorMessage->SetPosition({0, 0, 0});
    if (ErrorMessage->TextItSelf) ErrorMessage->TextItSelf->setText(text);
    if (ErrorMessage->Shadow) ErrorMessage->Shadow->setText(text);
    ErrorMessage->DoAnimation();
}

void LevelMakerScene::Start() {
    EditorArt::Register();
    if (removeEditRoot) removeEditRoot->SetActive(false);
    currentLevelIndex = std::clamp(firstLevel, 1, kLastLevel);
    // The editor's import option also leaves the project's path files unread while importing:
    // a project path of the same number (the project's own path, or one imported before and
    // raised by 1000) would otherwise replace the imported path and be saved in its place.
    importMode = startInImportMode;
    skipLocalPath = startInImportMode;
    LoadEditedLevel();
}

// Text that gives no number counts as 0 and becomes level 1, and 5000 becomes 2340. The clamped
// number is written back so the field shows the level that is loaded.
void LevelMakerScene::OnLevelChange() {
    const int n = ParseInt(FieldText("levelField")).value_or(0);
    currentLevelIndex = std::clamp(n, 1, kLastLevel);
    SetFieldText("levelField", Num(currentLevelIndex));
    LoadEditedLevel();
}

// Past either end nothing happens, not even a reload: at level 1 a step of -1 gives 0 and returns.
void LevelMakerScene::ChangeLevelBy(int delta) {
    const int next = currentLevelIndex + delta;
    if (next < 1 || next > kLastLevel) return;
    currentLevelIndex = next;
    LoadEditedLevel();
}

void LevelMakerScene::OnPreLevelButtonPress() { ChangeLevelBy(-1); }

void LevelMakerScene::OnNextLevelButtonPress() { ChangeLevelBy(1); }

void LevelMakerScene::OnRevertButtonPressed() { LoadPaths(); }

// The filter only chooses which path files the arrows step to; the path's own difficulty is
// set with pathDifficultyDropdown.
void LevelMakerScene::OnChoosePathTypeValueChange() {}

void LevelMakerScene::OnPathDifficultyValueChange() {
    if (pathDifficultyDropdown) levelElements.pathDifficulty = pathDifficultyDropdown->value();
}

void LevelMakerScene::OnPathChange() {
    if (!currentLevel) return;
    int n = ParseInt(FieldText("pathField")).value_or(0);
    if (n <= 0) n = 1;
    // When the search from n gives a smaller number, the one found from 1 is taken instead.
    if (FindLastPathIndex(n) < n) n = FindLastPathIndex(1);
    currentLevel->pathIndex = n;
    SetFieldText("pathField", Num(n));
    LoadPaths();
}

void LevelMakerScene::ChoosePathBy(bool next) {
    if (!currentLevel) return;
    const int current = currentLevel->pathIndex;
    // A step back stops at 1; a step forward stops where the search from the current number finds
    // nothing greater.
    if (next ? current >= FindLastPathIndex(current) : current <= 1) return;
    const int filter = pathTypeDropdown ? pathTypeDropdown->value() : 0;
    int candidate = next ? FindNextPathIndex(current) : FindPreviousPathIndex(current);
    if (filter != 0) {
        bool found = false;
        // Looks at ten candidates at most; if none fits, the path on screen stays.
        for (int tries = 0; tries < 10; ++tries) {
            // Filter entry 0 accepts any path, so the difficulties are shifted by one: entry 2
            // looks for difficulty 1. An empty result equals no number, so that path is passed
            // over.
            if (GetPathDifficulty(candidate) == filter - 1) {
                found = true;
                break;
            }
            const int further = next ? FindNextPathIndex(candidate) : FindPreviousPathIndex(candidate);
            if (further == candidate) break;  // the last (or first) path file
            candidate = further;
        }
        if (!found) return;
    }
    if (candidate == current) return;
    currentLevel->pathIndex = candidate;
    LoadPaths();
}

void LevelMakerScene::OnNextPathButtonPress() { ChoosePathBy(true); }

void LevelMakerScene::OnPrePathButtonPress() { ChoosePathBy(false); }

void LevelMakerScene::Update() {
    using engine::Input;
    using engine::KeyCode;
    engine::Camera* cam = engine::Camera::main();
    const Vector3 mouse = Input::mousePosition();
    // Without a main camera the mouse counts as being at the world's origin.
    Vector2 mouseWorld{};
    if (cam) {
        const Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
        mouseWorld = {w.x, w.y};
    }
    paths.Update(mouseWorld);
    UpdateControls();
}

void LevelMakerScene::UpdateControls() {
    using engine::Input;
    using engine::KeyCode;
    // 4, 5. The add-path caption and the add-shooter button.
    if (addPathButton) {
        // From two paths on, the button names the selected one, counted from 1, and turns green;
        // with fewer it offers to add a path.
        const bool two = levelElements.paths.size() >= 2;
        if (auto* caption = addPathButton->GetComponentInChildren<engine::ui::Text>())
            caption->setText(two ? "轨道" + Num(paths.selectedPathIndex + 1) : std::string("加轨道"));
        if (auto* image = addPathButton->GetComponent<engine::ui::Image>()) image->setColor(two ? kGreen : kWhite);
    }
    if (addShooterButton) addShooterButton->gameObject()->SetActive(levelElements.shooterPositions.size() < 2);
    // 6. The tutorial button.
    if (tutorialButton)
        tutorialButton->SetActive(WGameSettings::tutorialLevels.count(currentLevelIndex) > 0 ||
                                  WGameSettings::predefinedFirstEnteringBalls.count(currentLevelIndex) > 0);
    // Keys do not reach the screen while a field is being typed into.
    bool typing = false;
    // One focused field is enough to block Delete and the keys below; an arrow used inside the
    // text would otherwise also change the path.
    for (const auto& [name, field] : fields)
        if (field && field->isFocused()) typing = true;
    // 7. Delete.
    if (!typing && Input::GetKeyDown(KeyCode::Delete) && removeEditRoot && removeEditRoot->activeSelf())
        OnDeleteButtonPressed();
    // 8. The time panel shows on timed levels.
    if (!chapterLevels || !chapterLevels->count(currentLevelIndex)) return;
    // The lookup with at() cannot throw, since the method has already returned when the chapter
    // lacks this level. That return skips the keys below as well.
    if (timeToComplete)
        timeToComplete->SetActive(chapterLevels->at(currentLevelIndex).levelType == LevelType::TIMED);
    // 9. Keys.
    if (typing) return;
    if (Input::GetKeyDown(KeyCode::A)) OnPreLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::D)) OnNextLevelButtonPress();
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) OnPrePathButtonPress();
    else if (Input::GetKeyDown(KeyCode::RightArrow)) OnNextPathButtonPress();
    else if (Input::GetKeyDown(KeyCode::S)) SavelLevelJson();
}

// The same button starts and stops. Stopping only clears the flag; the routine reads it at the
// start of its next round and ends itself.
void LevelMakerScene::AutoSaveAllLevelData() {
    if (isAutoViewing) {
        isAutoViewing = false;
        if (autoViewAllLevelText) autoViewAllLevelText->setText("自动查看所有关卡");
        return;
    }
    isAutoViewing = true;
    if (autoViewAllLevelText) autoViewAllLevelText->setText("停止查看所有关卡");
    // The level on screen is saved here because the routine saves only after it has stepped on.
    if (importMode) files.SaveImported();
    StartRoutine(AutoViewLevels());
}

engine::Routine LevelMakerScene::AutoViewLevels() {
    for (;;) {
        // Reached at the last level or after a stop; clearing the flag in both cases lets the next
        // press of the button start again.
        if (currentLevelIndex >= kLastLevel || !isAutoViewing) {
            isAutoViewing = false;
            if (autoViewAllLevelText) autoViewAllLevelText->setText("自动查看所有关卡");
            co_return;
        }
        LogManager::Debug(LogTags::LevelBuilder, "AutoSaveAllLevel===>{0}", currentLevelIndex);
        // Keeps each level on screen for half a second. From level 7 a round waits, loads 8 and,
        // in import mode, saves 8; once 2340 is loaded the next round ends.
        co_yield engine::WaitSeconds(0.5);
        OnNextLevelButtonPress();
        if (importMode) files.SaveImported();
    }
}

}  // namespace tamrik
