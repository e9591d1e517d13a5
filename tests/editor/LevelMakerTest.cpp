// The level maker's screen run headless over a small project: its handlers, the per-frame
// step (moving, picking, dragging, right-click insertion, keys), saving and the walk.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "editor/EditorFiles.h"
#include "editor/LevelMakerScene.h"
#include "editor/LevelMakerUi.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "ui/MapDisplays.h"
#include "support/EngineTest.h"
#include "support/TextFit.h"

using namespace tamrik;
namespace fs = std::filesystem;

namespace {

// A point in pixels of the editing area, as the screen (camera) sees it.
engine::Vector2 ScreenOf(engine::Vector2 pixel) {
    const engine::Vector2 w = LevelMakerScene::PixelToWorld(pixel);
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
}

std::string Read(const std::string& file) { return EditorFiles::ReadFile(file).value_or("<missing>"); }

class LevelMakerTest : public testing_support::EngineTest {
protected:
    engine::EngineConfig Config() override {
        auto c = EngineTest::Config();
        c.width = LevelMakerUi::kWidth;
        c.height = LevelMakerUi::kHeight;
        return c;
    }

    void SetUp() override {
        EngineTest::SetUp();
        LogManager::SetLogToConsole(true);
        res = project.path() + "/resources";
        const std::string shipped = std::string(TAMRIK_SOURCE_DIR) + "/resources";
        for (const char* sub : {"/LevelData/Levels", "/LevelData/Chapters", "/LevelData/Paths"})
            fs::create_directories(res + sub);
        // The small project's levels point at its own path files, whatever the shipped
        // content pairs them with.
        for (auto [level, path] : {std::pair{7, 33}, std::pair{2339, 149}, std::pair{2340, 206}}) {
            auto json = nlohmann::ordered_json::parse(Read(EditorFiles::LevelFile(shipped, level)));
            json["pathIndex"] = path;
            std::ofstream(EditorFiles::LevelFile(res, level)) << json.dump(2);
        }
        for (int chapter : {1, 117})
            fs::copy_file(EditorFiles::ChapterFile(shipped, chapter), EditorFiles::ChapterFile(res, chapter));
        for (int path : {2, 33, 149, 206})
            fs::copy_file(EditorFiles::PathFile(shipped, path), EditorFiles::PathFile(res, path));
        LevelMakerScene::resourcesDir = res;
        LevelMakerScene::firstLevel = 7;
        LevelMakerScene::needUpdate = false;
        LevelMakerUi::Register();
        host().LoadScene(LevelMakerUi::kName);
        host().RunFrames(2);
        scene = engine::FindObjectOfType<LevelMakerScene>();
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        LevelMakerScene::firstLevel = 1;
        EngineTest::TearDown();
    }

    // A one-path layout of the given pixel points, shown as markers.
    void Layout(const std::vector<engine::Vector2>& points, int paths = 1) {
        scene->levelElements.paths.clear();
        for (int p = 0; p < paths; ++p) {
            BallPath path;
            for (auto v : points) path.points.emplace_back(v.x, v.y + 100.0f * float(p));
            scene->levelElements.paths.push_back(path);
        }
        scene->levelElements.shooterPositions = {{683, 384}};
        scene->levelElements.flowerCoordinates = {{300, 200}};
        scene->BuildLevelObjects();
    }
    void Key(engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        host().RunFrame();
        engine::Input::QueueKey(k, false);
        host().RunFrame();
    }
    // The text the screen's floating notice shows; empty while it is hidden.
    std::string Notice() const {
        const FadingAndFloatingText* notice = scene->ErrorMessage.get();
        if (!notice || !notice->gameObject()->activeSelf() || !notice->TextItSelf) return {};
        return notice->TextItSelf->text();
    }
    int LineIndex(const std::string& needle) {
        const auto lines = m_log->messages();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return int(i);
        return -1;
    }

    testing_support::TempDir project;
    std::string res;
    LevelMakerScene* scene = nullptr;
};

// Every label of the screen fits its button or its place: the tool's captions ("Add shooter",
// "Save chapter", "Save map parts", the keys' help line) are read at their full size.
TEST_F(LevelMakerTest, EveryLabelFitsItsButtonAndTheScreen) {
    const auto misfits = testing_support::CheckTexts(engine::GameObject::Find("EditorCanvas"));
    EXPECT_TRUE(misfits.empty()) << testing_support::Describe(misfits);
    for (const char* button : {"addShooterButton", "SaveChapterButton", "SaveMapPartButton"}) {
        auto* text = engine::GameObject::Find(std::string("EditorCanvas/") + button + "/Text");
        ASSERT_NE(text, nullptr) << button;
        auto* label = text->GetComponent<engine::ui::Text>();
        EXPECT_EQ(label->effectiveFontSize(), label->fontSize()) << button << " is set smaller to fit its button";
    }
}

TEST_F(LevelMakerTest, LevelTypeDropdownMapsBothWays) {
    struct Case {
        int entry;
        LevelType type;
    };
    const Case cases[] = {{0, LevelType::DESTROY_ALL}, {1, LevelType::DRAGONFLY}, {2, LevelType::TIMED},
                          {3, LevelType::VADUVOR}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelMakerScene::LevelTypeOfEntry(c.entry), c.type) << c.entry;
        EXPECT_EQ(LevelMakerScene::EntryOfLevelType(c.type), c.entry) << c.entry;
        // Choosing the entry changes the level's chapter entry, and a refresh shows it again.
        scene->levelTypeDropdown->setValue(c.entry);
        EXPECT_EQ(scene->chapterLevels->at(7).levelType, c.type);
        scene->levelTypeDropdown->SetValueWithoutNotify((c.entry + 1) % 4);
        scene->RefreshLevelFields();
        EXPECT_EQ(scene->levelTypeDropdown->value(), c.entry);
    }
    EXPECT_EQ(LevelMakerScene::LevelTypeOfEntry(-1), LevelType::DESTROY_ALL);
    EXPECT_EQ(LevelMakerScene::LevelTypeOfEntry(4), LevelType::DESTROY_ALL);
    EXPECT_FALSE(LevelMakerScene::EntryOfLevelType(LevelType::NONE).has_value());

    // A stored type the dropdown does not list becomes DESTROY_ALL with 200 balls, and is logged.
    scene->chapterLevels->at(7).levelType = LevelType::NONE;
    scene->RefreshLevelFields();
    EXPECT_EQ(scene->levelTypeDropdown->value(), 0);
    EXPECT_EQ(scene->chapterLevels->at(7).levelType, LevelType::DESTROY_ALL);
    EXPECT_EQ(scene->currentLevel->timeForInsertingBalls, 200);
    EXPECT_TRUE(m_log->Contains("levelTypeError======>DESTROY_ALL"));
}

TEST_F(LevelMakerTest, RotatingTwiceTurnsTheLayoutAboutTheFieldCentre) {
    Layout({{100, 800}, {420, 780}, {800, 760}});
    scene->OnRotateButtonPressed();
    scene->OnRotateButtonPressed();
    host().RunFrame();  // read back
    const auto& p = scene->levelElements.paths[0].points;
    EXPECT_FLOAT_EQ(p[0].x, 1266.0f);
    EXPECT_FLOAT_EQ(p[0].y, -32.0f);
    EXPECT_FLOAT_EQ(p[2].x, 566.0f);
    EXPECT_FLOAT_EQ(p[2].y, 8.0f);
    EXPECT_FLOAT_EQ(scene->levelElements.shooterPositions[0].x, 683.0f);
    EXPECT_FLOAT_EQ(scene->levelElements.shooterPositions[0].y, 384.0f);
}

TEST_F(LevelMakerTest, HoldingMoveForTenFramesRaisesEveryMarker) {
    Layout({{100, 700}, {420, 680}, {800, 660}, {900, 500}}, 2);
    const LevelElements before = scene->levelElements;
    scene->OnMoveButtonDown(0);
    host().RunFrames(10);
    scene->OnMoveButtonUp();
    host().RunFrame();
    for (size_t p = 0; p < 2; ++p)
        for (size_t i = 0; i < before.paths[p].points.size(); ++i) {
            EXPECT_NEAR(scene->levelElements.paths[p].points[i].y, before.paths[p].points[i].y - 50.0f, 0.011f);
            EXPECT_NEAR(scene->levelElements.paths[p].points[i].x, before.paths[p].points[i].x, 0.011f);
        }
    EXPECT_NEAR(scene->levelElements.shooterPositions[0].y, 334.0f, 0.011f);
    EXPECT_NEAR(scene->levelElements.flowerCoordinates[0].y, 150.0f, 0.011f);
    // Released, nothing moves any more.
    host().RunFrames(5);
    EXPECT_NEAR(scene->levelElements.shooterPositions[0].y, 334.0f, 0.011f);
}

TEST_F(LevelMakerTest, TheMoveButtonsActWhileHeld) {
    Layout({{100, 700}, {420, 680}, {800, 660}});
    const float before = scene->levelElements.paths[0].points[0].x;
    const auto at = engine::ui::UiDriver::ScreenPointOf("EditorCanvas/MoveRightButton");
    ASSERT_TRUE(at.has_value());
    engine::ui::UiDriver ui(host());
    ui.Press(*at);
    host().RunFrames(10);
    ui.Release(*at);
    host().RunFrames(3);
    // Five pixels a frame for about the frames it was held.
    const float moved = scene->levelElements.paths[0].points[0].x - before;
    EXPECT_GE(moved, 45.0f);
    EXPECT_LE(moved, 60.0f);
    EXPECT_NEAR(std::fmod(moved + 0.005f, 5.0f), 0.0f, 0.02f);
    EXPECT_FALSE(scene->paths.isMoving);
}

TEST_F(LevelMakerTest, SavingLevelSevenWritesLevelChapterAndMapPartsInOrder) {
    scene->SetFieldText("speedInPathOfBallField", "19");
    ASSERT_TRUE(scene->OnParameterEndEdit("OnSpeedBallInPathEndEdit"));
    scene->SetFieldText("scoreStar3Field", "12000");
    scene->OnScoreStarEndEdit();
    Key(engine::KeyCode::S);

    const std::string level = EditorFiles::LevelFile(res, 7), chapter = EditorFiles::ChapterFile(res, 1),
                      parts = EditorFiles::MapPartFile(res);
    const int a = LineIndex("SaveJsonFile===>" + level), b = LineIndex("SaveJsonFile===>" + chapter),
              c = LineIndex("SaveJsonFile===>" + parts);
    ASSERT_GE(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(WLevel::FromJsonText(Read(level)).speedOfBallInPath, 19);
    const auto entries = LevelData::ParseChapter(Read(chapter));
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries[6].scoreStars, (std::vector<int>{1000, 5000, 12000}));
    EXPECT_EQ(nlohmann::json::parse(Read(parts)).front(), 0);
    EXPECT_EQ(Read(parts).back(), '\n');
    for (const auto& f : {level, chapter, parts}) {
        EXPECT_FALSE(fs::exists(f + ".tmp")) << f;
        EXPECT_FALSE(fs::exists(f + ".old")) << f;
    }
    // The other fields of the level file are carried through unchanged.
    const std::string shipped = EditorFiles::LevelFile(std::string(TAMRIK_SOURCE_DIR) + "/resources", 7);
    auto expected = nlohmann::ordered_json::parse(Read(shipped));
    expected["speedOfBallInPath"] = 19;
    expected["pathIndex"] = 33;  // the small project's own path file
    EXPECT_EQ(nlohmann::ordered_json::parse(Read(level)), expected);
}

// What the editor saves is what the game loads: the changed parameter and the dragged point.
TEST_F(LevelMakerTest, TheGameLoadsWhatTheEditorSaved) {
    scene->SetFieldText("speedInPathOfBallField", "20");
    scene->OnParameterEndEdit("OnSpeedBallInPathEndEdit");
    const engine::Vector2 from{scene->levelElements.paths[0].points[3].x, scene->levelElements.paths[0].points[3].y};
    engine::Input::QueuePointerDown(ScreenOf(from), 0);
    host().RunFrame();
    engine::Input::QueuePointerMove(ScreenOf({from.x + 30, from.y + 40}));
    host().RunFrame();
    engine::Input::QueuePointerUp(ScreenOf({from.x + 30, from.y + 40}), 0);
    host().RunFrames(2);
    ASSERT_TRUE(scene->SavelLevelJson());
    ASSERT_TRUE(scene->SavePathJson());

    const std::string shippedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(res);
    const auto level = WLevel::LoadLevel(7);
    const auto elements = level ? WMetaData::LoadLevelElements(level->pathIndex) : std::nullopt;
    engine::Resources::SetRoot(shippedRoot);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->speedOfBallInPath, 20);
    ASSERT_TRUE(elements.has_value());
    EXPECT_NEAR(elements->paths[0].points[3].x, from.x + 30, 0.02f);
    EXPECT_NEAR(elements->paths[0].points[3].y, from.y + 40, 0.02f);
    EXPECT_GT(WMetaData::SampleBallPath(elements->paths[0], 0).size(), 1000u);
}

TEST_F(LevelMakerTest, AFailedSaveLeavesTheOldFilesIntact) {
    const std::string level = EditorFiles::LevelFile(res, 7), chapter = EditorFiles::ChapterFile(res, 1),
                      parts = EditorFiles::MapPartFile(res);
    // Where each save fails: writing the last file's text, or putting the chapter in place.
    const std::string blockers[] = {parts + ".tmp", chapter + ".old"};
    for (const std::string& blocker : blockers) {
        const std::string oldLevel = Read(level), oldChapter = Read(chapter);
        fs::create_directories(blocker + "/inside");
        scene->SetFieldText("totalBallNumberField", "123");
        scene->OnParameterEndEdit("OnTotalBallNumberEndEdit");
        EXPECT_FALSE(scene->SavelLevelJson()) << blocker;
        EXPECT_EQ(Read(level), oldLevel) << blocker;
        EXPECT_EQ(Read(chapter), oldChapter) << blocker;
        EXPECT_FALSE(fs::exists(parts)) << blocker;
        EXPECT_FALSE(fs::exists(level + ".tmp")) << blocker;
        EXPECT_FALSE(fs::exists(level + ".old")) << blocker;
        EXPECT_TRUE(m_log->Contains("nothing of this save was written")) << blocker;
        EXPECT_NE(Notice().find("could not be saved"), std::string::npos);
        fs::remove_all(blocker);
    }
    // With the obstacles gone the same save goes through.
    EXPECT_TRUE(scene->SavelLevelJson());
    EXPECT_EQ(WLevel::FromJsonText(Read(level)).timeForInsertingBalls, 123);
}

TEST_F(LevelMakerTest, AMissingLevelFileWarnsAndIsNotSavedUnderItsNumber) {
    scene->OnNextLevelButtonPress();  // level 8 has no file in this project
    EXPECT_EQ(scene->currentLevelIndex, 8);
    EXPECT_FALSE(scene->currentLevelFromFile);
    EXPECT_NE(Notice().find("has no level file"), std::string::npos);
    Key(engine::KeyCode::S);
    EXPECT_FALSE(fs::exists(EditorFiles::LevelFile(res, 8)));
    EXPECT_FALSE(fs::exists(EditorFiles::MapPartFile(res)));
    EXPECT_NE(Notice().find("is not saved"), std::string::npos);
    // Back on a level with a file, saving works again.
    Key(engine::KeyCode::A);
    EXPECT_EQ(scene->currentLevelIndex, 7);
    EXPECT_TRUE(scene->SavelLevelJson());
}

TEST_F(LevelMakerTest, LevelFieldAndNavigationStayWithinTheLevels) {
    struct Case {
        const char* text;
        int level;
    };
    const Case cases[] = {{"abc", 1}, {"0", 1}, {"-4", 1}, {"5000", 2340}, {"2339", 2339}, {"7", 7}};
    for (const Case& c : cases) {
        scene->SetFieldText("levelField", c.text);
        scene->OnLevelChange();
        EXPECT_EQ(scene->currentLevelIndex, c.level) << c.text;
        EXPECT_EQ(scene->FieldText("levelField"), std::to_string(c.level)) << c.text;
    }
    scene->SetFieldText("levelField", "2340");
    scene->OnLevelChange();
    scene->OnNextLevelButtonPress();
    EXPECT_EQ(scene->currentLevelIndex, 2340);
}

TEST_F(LevelMakerTest, ParameterFieldsColoursAndFreezeRatios) {
    // A decimal with a point, whatever the system's language; text that is no number keeps the value.
    scene->SetFieldText("minePercentField", "2.5");
    scene->OnParameterEndEdit("OnMinePercentageEndEdit");
    EXPECT_FLOAT_EQ(scene->currentLevel->mineAverageShow, 2.5f);
    scene->SetFieldText("minePercentField", "2,5x");
    scene->OnParameterEndEdit("OnMinePercentageEndEdit");
    EXPECT_FLOAT_EQ(scene->currentLevel->mineAverageShow, 2.5f);
    EXPECT_FALSE(scene->OnParameterEndEdit("OnNoSuchEndEdit"));

    // Only blue and orange on.
    for (int c = 0; c < 6; ++c) scene->ballToggles[c]->setIsOn(c == 1 || c == 5);
    EXPECT_EQ(*scene->currentLevel->typeOfballs, (std::vector<WBallType>{WBallType::blue, WBallType::orange}));
    EXPECT_EQ(scene->ballTypeNumberText->text(), "球颜色(2)");
    // A refresh switches toggles without changing the colours it shows.
    scene->RefreshLevelFields();
    EXPECT_EQ(*scene->currentLevel->typeOfballs, (std::vector<WBallType>{WBallType::blue, WBallType::orange}));

    const auto stored = *scene->currentLevel->freezeAveragePercents;
    scene->SetFieldText("freezeAvaragePercentsField", "1,2,3");
    scene->OnFreezeAveragePercentsEndEdit();
    EXPECT_EQ(*scene->currentLevel->freezeAveragePercents, stored);
    EXPECT_EQ(Notice(), "必须设置对应四个层级的比例");
    scene->SetFieldText("freezeAvaragePercentsField", "1,2,3,4.5");
    scene->OnFreezeAveragePercentsEndEdit();
    EXPECT_EQ(*scene->currentLevel->freezeAveragePercents, (std::vector<float>{1, 2, 3, 4.5f}));
    EXPECT_EQ(scene->FieldText("freezeAvaragePercentsField"), "1,2,3,4.5");

    // The refused list shows its message afresh, even with the notice gone.
    scene->ErrorMessage->gameObject()->SetActive(false);
    scene->SetFieldText("predefinedPath1BallsField", "1,2,999");
    scene->OnPredefinendBalls("predefinedPath1BallsField");
    EXPECT_EQ(Notice(), "设置的球的类型不合法");
}

TEST_F(LevelMakerTest, AMessageFloatsUpFromTheFieldCentreFadesAndARepeatStartsItAfresh) {
    FadingAndFloatingText* notice = scene->ErrorMessage.get();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->Shadow.get(), nullptr);
    engine::Transform* t = notice->transform();
    const auto alpha = [&] { return notice->TextItSelf->color().a; };

    scene->OnAddShooterButtonPressed();
    scene->OnAddShooterButtonPressed();  // a third shooter is refused
    const std::string refused = "已经有多个炮台";
    EXPECT_EQ(Notice(), refused);
    EXPECT_EQ(notice->Shadow->text(), refused);
    const engine::Color shade = notice->Shadow->color();
    EXPECT_FLOAT_EQ(shade.r + shade.g + shade.b, 0.0f);
    EXPECT_NEAR(shade.a, 0.59f, 0.005f);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 0.1f, 1e-4f);

    // Full size within a tenth of a second, one unit higher after two, fading from 2.5 s.
    struct Step {
        double until;  // seconds since the message
        float scale, yMin, yMax, alphaMin, alphaMax;
    };
    const Step steps[] = {
        {0.2, 1.0f, 0.0f, 0.2f, 1.0f, 1.0f},
        {1.0, 1.0f, 0.3f, 0.9f, 1.0f, 1.0f},
        {2.3, 1.0f, 0.999f, 1.001f, 1.0f, 1.0f},
        {2.75, 1.0f, 0.999f, 1.001f, 0.1f, 0.9f},
    };
    double at = 0;
    for (const Step& step : steps) {
        host().AdvanceSeconds(step.until - at);
        at = step.until;
        EXPECT_NEAR(t->localScale().x, step.scale, 1e-3f) << step.until;
        EXPECT_GE(t->position().y, step.yMin) << step.until;
        EXPECT_LE(t->position().y, step.yMax) << step.until;
        EXPECT_GE(alpha(), step.alphaMin) << step.until;
        EXPECT_LE(alpha(), step.alphaMax) << step.until;
        EXPECT_EQ(Notice(), refused) << step.until;
    }
    EXPECT_LT(notice->Shadow->color().a, 0.59f);

    // A message during the fade starts over: back at the centre, small and opaque, and it
    // outlives the first one's end.
    scene->SetFieldText("freezeAvaragePercentsField", "1,2");
    scene->OnFreezeAveragePercentsEndEdit();
    const std::string ratios = "必须设置对应四个层级的比例";
    EXPECT_EQ(Notice(), ratios);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_NEAR(notice->Shadow->color().a, 0.59f, 0.005f);
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Notice(), ratios);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    host().AdvanceSeconds(2.2);
    EXPECT_EQ(Notice(), "");
}

TEST_F(LevelMakerTest, ThePathFilterChoosesFilesAndLeavesTheDifficultyAlone) {
    // Path files 2, 33, 149 and 206 with their own difficulties.
    std::map<int, int> difficulty;
    for (int p : {2, 33, 149, 206}) difficulty[p] = *scene->GetPathDifficulty(p);
    const int own = scene->levelElements.pathDifficulty;
    scene->pathTypeDropdown->setValue(2);
    EXPECT_EQ(scene->levelElements.pathDifficulty, own);

    // The next button with the filter takes the next file whose difficulty is entry - 1.
    for (int entry = 0; entry <= 5; ++entry) {
        scene->currentLevel->pathIndex = 2;
        scene->LoadPaths();
        scene->pathTypeDropdown->SetValueWithoutNotify(entry);
        scene->OnNextPathButtonPress();
        int expected = 2;
        for (int p : {33, 149, 206})
            if (entry == 0 || difficulty[p] == entry - 1) {
                expected = p;
                break;
            }
        EXPECT_EQ(scene->currentLevel->pathIndex, expected) << "entry " << entry;
    }
    // The path field: 0 takes the first file, a number past the last the last one.
    scene->SetFieldText("pathField", "0");
    scene->OnPathChange();
    EXPECT_EQ(scene->currentLevel->pathIndex, 1);
    scene->SetFieldText("pathField", "9000");
    scene->OnPathChange();
    EXPECT_EQ(scene->currentLevel->pathIndex, 206);
}

TEST_F(LevelMakerTest, RightClickInsertsAfterTheNearestPoint) {
    Layout({{100, 700}, {420, 680}, {800, 660}});
    struct Case {
        engine::Vector2 at;
        size_t index;
    };
    const Case cases[] = {{{110, 690}, 1}, {{790, 650}, 4}};  // nearest point 0; then the (new) last point
    for (const Case& c : cases) {
        engine::Input::QueuePointerDown(ScreenOf(c.at), 1);
        host().RunFrame();
        engine::Input::QueuePointerUp(ScreenOf(c.at), 1);
        host().RunFrame();
        const auto& points = scene->levelElements.paths[0].points;
        ASSERT_GT(points.size(), c.index);
        EXPECT_NEAR(points[c.index].x, c.at.x, 0.02f);
        EXPECT_NEAR(points[c.index].y, c.at.y, 0.02f);
    }
    EXPECT_EQ(scene->levelElements.paths[0].points.size(), 5u);
}

TEST_F(LevelMakerTest, PickAndDragAPointThenSaveThePath) {
    Layout({{100, 700}, {420, 680}, {800, 660}, {1000, 400}});
    engine::Input::QueuePointerDown(ScreenOf({420, 680}), 0);
    host().RunFrame();
    EXPECT_EQ(LevelMakerScene::choosenObject->name(), "Path_0_Point_1");
    for (int i = 1; i <= 5; ++i) {
        engine::Input::QueuePointerMove(ScreenOf({420.0f + 20.0f * i, 680.0f - 10.0f * i}));
        host().RunFrame();
    }
    engine::Input::QueuePointerUp(ScreenOf({520, 630}), 0);
    host().RunFrames(2);
    const auto& p = scene->levelElements.paths[0].points[1];
    EXPECT_NEAR(p.x, 520.0f, 0.02f);
    EXPECT_NEAR(p.y, 630.0f, 0.02f);
    EXPECT_TRUE(scene->removeEditRoot->activeSelf());
    EXPECT_EQ(scene->FieldText("removeEditField"), "1");
    EXPECT_EQ(scene->paths.selectedPointIndex, 1);

    ASSERT_TRUE(scene->SavePathJson());
    const auto saved = LevelElements::FromJsonText(Read(EditorFiles::PathFile(res, scene->currentLevel->pathIndex)));
    EXPECT_NEAR(saved.paths[0].points[1].x, 520.0f, 0.02f);

    // The chosen point goes with Delete while the delete panel shows.
    Key(engine::KeyCode::Delete);
    EXPECT_EQ(scene->levelElements.paths[0].points.size(), 3u);
}

TEST_F(LevelMakerTest, DeletingKeepsAPathShooterAndEnoughPoints) {
    Layout({{100, 700}, {420, 680}, {800, 660}}, 2);
    scene->levelElements.shooterPositions = {{683, 384}};
    scene->BuildLevelObjects();
    // Path 0 with three points refuses; path 1 with three points goes.
    LevelMakerScene::choosenObject = scene->paths.pointObjects[0][2];
    scene->paths.selectedPathIndex = 0;
    scene->paths.selectedPointIndex = 2;
    scene->OnDeleteButtonPressed();
    EXPECT_EQ(Notice(), "轨道上的点过少，不能再删除了");
    EXPECT_EQ(scene->levelElements.paths.size(), 2u);
    LevelMakerScene::choosenObject = scene->paths.pointObjects[1][2];
    scene->paths.selectedPathIndex = 1;
    scene->OnDeleteButtonPressed();
    EXPECT_EQ(scene->levelElements.paths.size(), 1u);
    EXPECT_EQ(scene->paths.selectedPathIndex, 0);

    LevelMakerScene::choosenObject = scene->paths.shooterObjects[0];
    scene->OnDeleteButtonPressed();
    EXPECT_EQ(Notice(), "至少需要一个炮台");
    scene->OnAddShooterButtonPressed();
    EXPECT_EQ(scene->levelElements.shooterPositions.size(), 2u);
    scene->OnAddShooterButtonPressed();
    EXPECT_EQ(Notice(), "已经有多个炮台");
    EXPECT_EQ(scene->levelElements.shooterPositions.size(), 2u);

    scene->OnResetButtonPressed();
    EXPECT_EQ(scene->levelElements.paths.size(), 1u);
    EXPECT_EQ(scene->levelElements.paths[0].points.size(), 3u);
    EXPECT_TRUE(scene->levelElements.flowerCoordinates.empty());
    scene->OnRevertButtonPressed();
    const auto file = LevelElements::FromJsonText(Read(EditorFiles::PathFile(res, 33)));
    ASSERT_FALSE(file.paths.empty());
    EXPECT_EQ(scene->levelElements.paths[0].points.size(), file.paths[0].points.size());  // as the file holds it
}

TEST_F(LevelMakerTest, DrawingShowsTheLineAndCrossings) {
    // A path that loops over itself once.
    Layout({{100, 600}, {600, 600}, {1100, 550}, {1200, 300}, {900, 100}, {650, 250}, {600, 500}, {650, 740}});
    ASSERT_EQ(scene->paths.pathLines.size(), 1u);
    EXPECT_EQ(int(scene->paths.pathSamples[0].size()) / 100 > 0, true);
    EXPECT_GT(scene->paths.pathLines[0]->positionCount(), 1);
    ASSERT_TRUE(scene->paths.pathCrossings[0].has_value());
    ASSERT_EQ(scene->paths.pathCrossings[0]->size(), 1u);
    EXPECT_EQ(scene->crossesRoot->transform()->childCount(), 1);
    EXPECT_EQ(scene->crossesRoot->transform()->GetChild(0)->gameObject()->name(), "Path_0_Crosses_0");

    // Points in a line sample as a line and are no degenerate piece.
    Layout({{100, 400}, {300, 400}, {500, 400}, {700, 400}});
    EXPECT_EQ(scene->paths.degenerateSegments[0], -1);
    EXPECT_EQ(scene->paths.pathSamples[0].size(), 6000u);
}

TEST_F(LevelMakerTest, TheWalkLoadsTheNextLevelsAndEnds) {
    scene->SetFieldText("levelField", "2339");
    scene->OnLevelChange();
    scene->AutoSaveAllLevelData();
    EXPECT_TRUE(scene->isAutoViewing);
    EXPECT_EQ(scene->autoViewAllLevelText->text(), "停止查看所有关卡");
    host().AdvanceSeconds(0.45);
    EXPECT_EQ(scene->currentLevelIndex, 2339);
    host().AdvanceSeconds(0.1);
    EXPECT_EQ(scene->currentLevelIndex, 2340);
    host().RunFrames(2);
    EXPECT_FALSE(scene->isAutoViewing);
    EXPECT_EQ(scene->autoViewAllLevelText->text(), "自动查看所有关卡");
    EXPECT_TRUE(m_log->Contains("AutoSaveAllLevel===>2339"));
    // On the last level it ends at once.
    scene->AutoSaveAllLevelData();
    EXPECT_FALSE(scene->isAutoViewing);
}

TEST_F(LevelMakerTest, BossStandsAreMarkersOnlyOnBossLevels) {
    struct Case {
        LevelType type;
        size_t markers;
        float yAfterMove;  // the stand's pixel y after holding "up" for 10 frames
    };
    const Case cases[] = {{LevelType::VADUVOR, 1, 250.0f}, {LevelType::DESTROY_ALL, 0, 300.0f}};
    for (const Case& c : cases) {
        scene->chapterLevels->at(7).levelType = c.type;
        scene->levelElements.vaduvorCoordinates = {{600, 300}};
        scene->BuildLevelObjects();
        EXPECT_EQ(scene->paths.bossObjects.size(), c.markers);
        scene->OnMoveButtonDown(0);
        host().RunFrames(10);
        scene->OnMoveButtonUp();
        host().RunFrame();
        EXPECT_NEAR(scene->levelElements.vaduvorCoordinates[0].y, c.yAfterMove, 0.011f);
    }
}

// A small import folder in the project `res`: level 41 with path 12 and background 9, the
// imported chapter 4 (levels 41 to 60, named "Imported <n>"), and, unless `withPath` is off,
// path 12 in spline form: the shipped path 33's places in world units, with the form's modes.
// Returns the spline-form path as written.
LevelElements MakeImportFolder(const std::string& res, bool withPath = true) {
    const std::string shipped = std::string(TAMRIK_SOURCE_DIR) + "/resources";
    const std::string folder = EditorFiles::ImportFolder(res);
    for (const char* sub : {"LevelsJSON", "LevelsDataJSON", "PathsJSON"}) fs::create_directories(folder + sub);
    auto level = nlohmann::ordered_json::parse(Read(EditorFiles::LevelFile(shipped, 7)));
    level["pathIndex"] = 12;
    level["backgroundIndex"] = 9;
    std::ofstream(EditorFiles::ImportLevelFile(res, 41)) << level.dump(2);
    const auto shippedChapter = nlohmann::ordered_json::parse(Read(EditorFiles::ChapterFile(shipped, 1)));
    nlohmann::ordered_json chapter = nlohmann::ordered_json::array();
    for (int i = 0; i < 20; ++i) {
        nlohmann::ordered_json entry = shippedChapter.at(size_t(i));
        entry["levelName"] = "Imported " + std::to_string(41 + i);
        chapter.push_back(entry);
    }
    std::ofstream(EditorFiles::ImportChapterFile(res, 4)) << chapter.dump(2);
    LevelElements world = LevelElements::FromJsonText(Read(EditorFiles::PathFile(shipped, 33)));
    const auto toWorld = [](std::vector<Vector2Serializer>& places) {
        for (auto& p : places) {
            const engine::Vector2 w = LevelMakerScene::PixelToWorld(p.ToVector2());
            p = Vector2Serializer(std::nearbyint(w.x * 100) / 100, std::nearbyint(w.y * 100) / 100);
        }
    };
    for (auto& path : world.paths) toWorld(path.points);
    toWorld(world.shooterPositions);
    if (withPath) {
        nlohmann::ordered_json spline = world.ToJson();
        spline["modes"] = nlohmann::ordered_json::array({0, 1, 1});
        std::ofstream(EditorFiles::ImportPathFile(res, 12)) << spline.dump(2);
    }
    return world;
}

// The chapter table, as it was before a test installed the import table.
struct KeepParts {
    std::vector<int> parts = WGameSettings::mapLevelParts;
    ~KeepParts() { WGameSettings::mapLevelParts = parts; }
};

// Import mode over a small import folder made here: level 41, its chapter and its path in
// spline form are read from the folder and saved into the project with the project's
// numbering (background one lower, path among the thousands, chapter one lower, the path in
// pixels); a path number the taken-paths file lists is not saved; the project then reads back
// what was imported.
TEST_F(LevelMakerTest, AnImportedLevelIsSavedInTheProjectsNumberingAndReadsBack) {
    KeepParts keep;
    const std::string shipped = std::string(TAMRIK_SOURCE_DIR) + "/resources";
    const LevelElements pixels = LevelElements::FromJsonText(Read(EditorFiles::PathFile(shipped, 33)));
    const LevelElements world = MakeImportFolder(res);
    std::ofstream(EditorFiles::AllLevelPathFile(res)) << "[1012]";

    m_log->Clear();
    scene->importMode = true;
    scene->currentLevelIndex = 41;
    scene->LoadEditedLevel();
    ASSERT_TRUE(scene->currentLevelFromFile);
    EXPECT_TRUE(scene->isSpline);
    EXPECT_TRUE(m_log->Contains("isSpline=======>41"));
    EXPECT_TRUE(m_log->Contains("levelInfoPath======>" + EditorFiles::ImportChapterFile(res, 4)));
    EXPECT_EQ(WGameSettings::mapLevelParts, EditorFiles::ImportMapParts());
    ASSERT_TRUE(scene->chapterLevels && scene->chapterLevels->count(41));
    EXPECT_EQ(scene->chapterLevels->at(41).levelName, "Imported 41");
    EXPECT_EQ(scene->currentLevel->backgroundIndex, 4) << "set to its chapter by the refresh";
    ASSERT_FALSE(scene->paths.pointObjects[0].empty());
    const engine::Vector3 first = scene->paths.pointObjects[0][0]->transform()->position();
    EXPECT_NEAR(first.x, world.paths[0].points[0].x, 1e-4) << "spline places are world units";
    EXPECT_NEAR(first.y, world.paths[0].points[0].y, 1e-4);

    // Saved twice: the numbering moves once.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_TRUE(scene->SavelLevelJson());
        const auto saved = nlohmann::ordered_json::parse(Read(EditorFiles::LevelFile(res, 41)));
        EXPECT_EQ(saved["pathIndex"], 1012);
        EXPECT_EQ(saved["backgroundIndex"], 3);
    }
    const auto savedChapter = nlohmann::ordered_json::parse(Read(EditorFiles::ChapterFile(res, 3)));
    ASSERT_EQ(savedChapter.size(), 20u);
    EXPECT_EQ(savedChapter[0]["levelName"], "Imported 41");
    EXPECT_FALSE(scene->SavePathJson()) << "1012 is taken";
    EXPECT_TRUE(m_log->Contains("SavePathJson=====>Repeat 1012"));
    EXPECT_FALSE(fs::exists(EditorFiles::PathFile(res, 1012)));
    std::ofstream(EditorFiles::AllLevelPathFile(res)) << "[12]";
    ASSERT_TRUE(scene->SavePathJson());

    // The project as the next run of the tool sees it.
    WGameSettings::mapLevelParts = keep.parts;
    scene->importMode = false;
    scene->LoadEditedLevel();
    ASSERT_TRUE(scene->currentLevelFromFile);
    EXPECT_FALSE(scene->isSpline);
    EXPECT_EQ(scene->currentLevel->pathIndex, 1012);
    ASSERT_TRUE(scene->chapterLevels && scene->chapterLevels->count(41));
    EXPECT_EQ(scene->chapterLevels->at(41).levelName, "Imported 41");
    ASSERT_EQ(scene->levelElements.paths.size(), pixels.paths.size());
    for (size_t i = 0; i < pixels.paths[0].points.size(); ++i) {
        EXPECT_NEAR(scene->levelElements.paths[0].points[i].x, pixels.paths[0].points[i].x, 0.51) << i;
        EXPECT_NEAR(scene->levelElements.paths[0].points[i].y, pixels.paths[0].points[i].y, 0.51) << i;
    }
    EXPECT_NEAR(scene->paths.pointObjects[0][0]->transform()->position().x, first.x, 1e-4) << "the same place on screen";
}

// Where the path of an imported level comes from: the imported file, replaced by a project
// path of the same number unless the project's paths are skipped (as the editor's import
// option does); with no imported path the screen keeps the last level's path, which is then
// not saved under this level's number.
TEST_F(LevelMakerTest, AnImportedLevelsPathComesFromTheImportFolderUnlessTheProjectsReplacesIt) {
    KeepParts keep;
    const std::string shipped = std::string(TAMRIK_SOURCE_DIR) + "/resources";
    struct Case {
        const char* name;
        bool importedPath;
        bool projectPath;  // the project has a path 12 of its own (the shipped path 2)
        bool skipLocalPath;
        bool spline;        // the imported path is shown
        bool saved;
    };
    const Case cases[] = {
        {"imported only", true, false, false, true, true},
        {"the project's replaces it", true, true, false, false, true},
        {"the project's skipped", true, true, true, true, true},
        {"none imported", false, false, true, false, false},
    };
    const LevelElements project = LevelElements::FromJsonText(Read(EditorFiles::PathFile(shipped, 2)));
    const LevelElements last = LevelElements::FromJsonText(Read(EditorFiles::PathFile(res, 33)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(EditorFiles::ImportFolder(res));
        fs::remove(EditorFiles::PathFile(res, 12));
        fs::remove(EditorFiles::PathFile(res, 1012));
        const LevelElements world = MakeImportFolder(res, c.importedPath);
        if (c.projectPath) fs::copy_file(EditorFiles::PathFile(shipped, 2), EditorFiles::PathFile(res, 12));
        // The last level shown (7, path 33) leaves its path on screen.
        WGameSettings::mapLevelParts = keep.parts;
        scene->importMode = false;
        scene->skipLocalPath = false;
        scene->currentLevelIndex = 7;
        scene->LoadEditedLevel();
        m_log->Clear();
        scene->importMode = true;
        scene->skipLocalPath = c.skipLocalPath;
        scene->currentLevelIndex = 41;
        scene->LoadEditedLevel();
        ASSERT_TRUE(scene->currentLevelFromFile);
        EXPECT_EQ(scene->isSpline, c.spline);
        ASSERT_FALSE(scene->levelElements.paths.empty());
        const auto& shown = scene->levelElements.paths[0].points[0];
        const auto& expected = c.spline        ? world.paths[0].points[0]
                               : c.projectPath ? project.paths[0].points[0]
                                               : last.paths[0].points[0];
        EXPECT_FLOAT_EQ(shown.x, expected.x);
        EXPECT_FLOAT_EQ(shown.y, expected.y);
        EXPECT_EQ(m_log->Contains("levelPath================>" + EditorFiles::ImportPathFile(res, 12)),
                  !c.importedPath);
        ASSERT_TRUE(scene->SavelLevelJson());
        EXPECT_EQ(scene->SavePathJson(), c.saved);
        EXPECT_EQ(fs::exists(EditorFiles::PathFile(res, 1012)), c.saved);
    }
}

}  // namespace
