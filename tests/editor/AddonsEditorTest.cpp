// The add-ons editor run headless over a small project: picking, dragging and editing the
// placed sprites, the bridge check on load, the palette, refused image names and saving.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "editor/AddonsEditorScene.h"
#include "editor/AddonsEditorUi.h"
#include "editor/EditorFiles.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/TextFit.h"

using namespace tamrik;
namespace fs = std::filesystem;

namespace {

// Builds a small project in a temporary directory from a few shipped files and opens the editor on
// it, so that saving in a test writes there and not into the shipped resources. The helpers turn
// records into screen points and feed clicks through the input queue.
class AddonsEditorTest : public testing_support::EngineTest {
protected:
    // The tests click at pixel positions, one of them written out as (100, 1000), so the screen
    // size has to be fixed.
    engine::EngineConfig Config() override {
        auto c = EngineTest::Config();
        c.width = 1920;
        c.height = 1080;
        return c;
    }
    // The project files must be in place before Open, because the editor reads the level, path,
    // bridges and palette while it loads.
    void SetUp() override {
        EngineTest::SetUp();
        LogManager::SetLogToConsole(true);
        res = project.path() + "/resources";
        const std::string shipped = std::string(TAMRIK_SOURCE_DIR) + "/resources";
        for (const char* sub : {"/LevelData/Levels", "/LevelData/Paths", "/GameData/BridgesData", "/GameData/BridgesImage"})
            fs::create_directories(res + sub);
        // Level 7 on background 1 runs along path 62, which crosses itself twice.
        auto level = nlohmann::ordered_json::parse(*EditorFiles::ReadFile(EditorFiles::LevelFile(shipped, 7)));
        // Whatever path and background the shipped level names, it is pointed at path 62 and
        // background 1, the ones whose files are copied below.
        level["pathIndex"] = 62;
        level["backgroundIndex"] = 1;
        EditorFiles::SaveJsonFile(EditorFiles::LevelFile(res, 7), level);
        fs::copy_file(EditorFiles::PathFile(shipped, 62), EditorFiles::PathFile(res, 62));
        fs::copy_file(EditorFiles::BridgesFile(shipped, 1), EditorFiles::BridgesFile(res, 1));
        // Empty files are enough: the tests look at the palette's names, which come from the file
        // names.
        for (const char* image : {"b0.png", "b1.png", "b2.png", "b3.png", "b4.png"})
            std::ofstream(res + "/GameData/BridgesImage/" + image) << "";
        Open();
    }
    void TearDown() override {
        // The mode flag is static and outlives the test. Putting it back lets the next test start
        // in bridges mode even when this one stopped early.
        AddonsEditorScene::startInBridgesMode = true;
        EngineTest::TearDown();
    }
    // Points the editor at the project and loads its scene. The static settings come first because
    // loading picks them up. A test may call this again to reload with other files or another
    // mode.
    void Open() {
        AddonsEditorScene::resourcesDir = res;
        AddonsEditorScene::firstLevel = 7;
        AddonsEditorUi::Register();
        host().LoadScene(AddonsEditorUi::kName);
        host().RunFrames(2);
        // A new load makes a new scene object, so the pointer is looked up again each time. A
        // failed assertion here leaves just this helper, not the test that called it.
        scene = engine::FindObjectOfType<AddonsEditorScene>();
        ASSERT_NE(scene, nullptr);
    }
    // Goes through the main camera, so the result holds for the zoom and position the camera has
    // at the moment of the call.
    engine::Vector2 ScreenOf(engine::Vector2 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Returns a copy of the position without its depth, so a test can keep it and compare after
    // the record has changed.
    engine::Vector2 RecordAt(size_t j) {
        const auto& r = scene->currentAddons()[j];
        return {r.position.x, r.position.y};
    }
    // Press and release are run in separate frames, so the editor sees the button go down before
    // it comes up.
    void Click(engine::Vector2 screen, int button) {
        engine::Input::QueuePointerDown(screen, button);
        host().RunFrame();
        engine::Input::QueuePointerUp(screen, button);
        host().RunFrames(2);  // the release, then the read-back
    }
    engine::Color TintOf(const engine::Ref<engine::GameObject>& go) {
        return go->GetComponent<engine::SpriteRenderer>()->color();
    }

    testing_support::TempDir project;
    std::string res;
    // Not owned here: it points into the loaded scene and goes stale at the next Open.
    AddonsEditorScene* scene = nullptr;
};

TEST(AddonsEditorTables, MapIndexZoomPaletteAndNames) {
    // The first five backgrounds map to themselves and later ones wrap around: 117 gives (117 - 1)
    // % 5 + 1 = 2.
    const std::pair<int, int> maps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}, {12, 2}, {117, 2}};
    for (auto [bg, map] : maps) EXPECT_EQ(AddonsEditorScene::MapIndexOf(bg), map) << bg;
    EXPECT_FLOAT_EQ(AddonsEditorScene::OrthographicSizeFor(1), 3.84f);
    EXPECT_FLOAT_EQ(AddonsEditorScene::OrthographicSizeFor(2), 3.34f);
    // The pairs sit on both sides of the size steps: 15 images still get cells of 100, 16 to 18
    // get 90, 19 gets 80, and from 20 on the size stays at 70.
    const std::pair<int, int> cells[] = {{0, 100}, {15, 100}, {16, 90}, {17, 90}, {18, 90}, {19, 80}, {20, 70}, {40, 70}};
    for (auto [n, size] : cells) EXPECT_EQ(AddonsEditorScene::PaletteCellSize(n), size) << n;
    // Image names become part of a file path. Empty names, either kind of slash and ".." are
    // therefore refused, while letters, digits and underscores pass.
    const std::pair<const char*, bool> names[] = {{"Bridge3", true},     {"tree_02", true},  {"", false},
                                                  {"../Bridge3", false}, {"a/b", false},     {"a\\b", false},
                                                  {"..", false},         {"/etc/x", false}};
    for (auto [name, ok] : names) EXPECT_EQ(AddonsEditorScene::IsSafeImageName(name), ok) << name;
}

// Every label of the screen fits its place, the keys' help line too (on one line, on the screen).
TEST_F(AddonsEditorTest, EveryLabelFitsItsButtonAndTheScreen) {
    const auto misfits = testing_support::CheckTexts(engine::GameObject::Find("AddonsCanvas"));
    EXPECT_TRUE(misfits.empty()) << testing_support::Describe(misfits);
}

TEST_F(AddonsEditorTest, LoadShowsThePathsCrossingsAndBridges) {
    EXPECT_EQ(scene->mapIndex, 1);
    EXPECT_TRUE(scene->hasCrossings);
    EXPECT_FALSE(scene->bridgesRegenerated);
    ASSERT_EQ(scene->currentAddons().size(), 2u);
    EXPECT_EQ(scene->addonObjects.size(), 2u);
    // An object is named after the index of its record, which is how a selected sprite leads back
    // to its data.
    EXPECT_EQ(scene->addonObjects[1]->name(), "1");
    EXPECT_EQ(scene->paletteNames, (std::vector<std::string>{"b0", "b1", "b2", "b3", "b4"}));
    // Find matches the name exactly, so the spelling here has to be the one the scene gives the
    // object.
    EXPECT_NE(scene->holeRoot->transform()->Find("PahtHole"), nullptr);
    EXPECT_EQ(scene->crossesRoot->transform()->childCount(), 2);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), 3.84f);
}

TEST_F(AddonsEditorTest, ClickSelectsRightDragMovesAndEmptyClicksClear) {
    const engine::Vector2 first = RecordAt(0);
    Click(ScreenOf(first), 0);
    ASSERT_TRUE(scene->selectedAddon);
    EXPECT_EQ(scene->selectedAddon->name(), "0");
    EXPECT_EQ(TintOf(scene->selectedAddon).g, 0.0f);  // red
    EXPECT_TRUE(scene->topAddonInfoRoot->activeSelf());
    // The records were read back with two decimals.
    EXPECT_FLOAT_EQ(RecordAt(0).x, std::nearbyint(first.x * 100) / 100);
    EXPECT_EQ(scene->addonOrderInLayerField->text(), "1");

    // The left button only selects; the right button drags.
    const engine::Vector2 to{first.x - 1.0f, first.y + 0.5f};
    // A full drag with the left button to the same target as the right-button drag below. The
    // record may shift by the rounding to two decimals but not by the distance of 1.0.
    engine::Input::QueuePointerDown(ScreenOf(first), 0);
    host().RunFrame();
    engine::Input::QueuePointerMove(ScreenOf(to));
    host().RunFrame();
    engine::Input::QueuePointerUp(ScreenOf(to), 0);
    host().RunFrame();
    EXPECT_NEAR(RecordAt(0).x, first.x, 0.01f);
    engine::Input::QueuePointerDown(ScreenOf(first), 1);
    host().RunFrame();
    // The pointer travels in four equal steps with a frame for each, so the sprite is dragged
    // along: step 2 is half way, and step 4 lands on the target.
    for (int i = 1; i <= 4; ++i) {
        engine::Input::QueuePointerMove(ScreenOf(first + (to - first) * (float(i) / 4)));
        host().RunFrame();
    }
    engine::Input::QueuePointerUp(ScreenOf(to), 1);
    host().RunFrames(2);
    // The tolerance is a little over 0.01, the step of the two-decimal rounding.
    EXPECT_NEAR(RecordAt(0).x, to.x, 0.011f);
    EXPECT_NEAR(RecordAt(0).y, to.y, 0.011f);
    // A drag changes x and y. The depth has to stay at 1.
    EXPECT_FLOAT_EQ(scene->currentAddons()[0].position.z, 1.0f);

    // A click on the controls above the view keeps the choice; one on empty ground clears it.
    Click({100, 1000}, 0);
    EXPECT_TRUE(scene->selectedAddon);
    Click(ScreenOf({-6.0f, -3.5f}), 0);
    EXPECT_FALSE(scene->selectedAddon);
}

TEST_F(AddonsEditorTest, EditAddDeleteAndSaveKeepOtherPaths) {
    Click(ScreenOf(RecordAt(1)), 0);
    ASSERT_TRUE(scene->selectedAddon);
    // The text is set without firing the field's event, so the handler is called by hand on the
    // next line. Its arguments pick the z part of the rotation.
    scene->addonRotationZField->SetTextWithoutNotify("45");
    scene->OnAddonTransformEndEdit(1, 2);
    scene->addonOrderInLayerField->SetTextWithoutNotify("3");
    scene->OnAddonOrderInLayerEndEdit();
    // The records follow the scene objects, so a frame has to pass before they show the edits.
    host().RunFrame();
    EXPECT_FLOAT_EQ(scene->currentAddons()[1].rotation.z, 45.0f);
    EXPECT_EQ(scene->currentAddons()[1].order, 3);

    // Cells count from zero, so 4 is the last image, b4. The click just chooses it, and the Space
    // key places it.
    scene->OnPaletteCellClicked(4);
    engine::Input::QueueKey(engine::KeyCode::Space, true);
    host().RunFrame();
    // The key has to be let go again, or it would still count as held in the steps that follow.
    engine::Input::QueueKey(engine::KeyCode::Space, false);
    host().RunFrame();
    ASSERT_EQ(scene->currentAddons().size(), 3u);
    EXPECT_EQ(scene->currentAddons()[2].name, "b4");
    // A sprite placed by hand goes to the Default layer, unlike the bridges laid by the crossing
    // check, which go to BallOver.
    EXPECT_EQ(scene->currentAddons()[2].layer, "Default");

    ASSERT_TRUE(scene->OnSaveAddonsButtonPressed());
    const auto saved = VyxPathsAddonsDataList::FromJsonText(*EditorFiles::ReadFile(EditorFiles::BridgesFile(res, 1)));
    const auto shipped = VyxPathsAddonsDataList::FromJsonText(
        *EditorFiles::ReadFile(EditorFiles::BridgesFile(std::string(TAMRIK_SOURCE_DIR) + "/resources", 1)));
    ASSERT_EQ(saved.Paths.size(), shipped.Paths.size());
    // Saved and shipped entries are compared by index, so the save must keep their order as well
    // as their content. Path 62 alone may differ: it has its two bridges plus the added sprite.
    for (size_t i = 0; i < saved.Paths.size(); ++i) {
        if (saved.Paths[i].ptId == 62) {
            EXPECT_EQ(saved.Paths[i].adns.size(), 3u);
            EXPECT_FLOAT_EQ(saved.Paths[i].adns[1].rotation.z, 45.0f);
        } else {
            EXPECT_EQ(saved.Paths[i].ToJson(), shipped.Paths[i].ToJson()) << saved.Paths[i].ptId;
        }
    }
    EXPECT_TRUE(m_log->Contains("Save Finish=========pathIndex 62"));

    // Delete takes the chosen sprite's record.
    Click(ScreenOf(RecordAt(1)), 0);
    // The click before this selected record 1 of three. Once it is deleted, b4 moves from index 2
    // to index 1.
    engine::Input::QueueKey(engine::KeyCode::Delete, true);
    host().RunFrame();
    engine::Input::QueueKey(engine::KeyCode::Delete, false);
    host().RunFrame();
    EXPECT_EQ(scene->currentAddons().size(), 2u);
    EXPECT_EQ(scene->currentAddons()[1].name, "b4");
}

TEST_F(AddonsEditorTest, MissingBridgesAreLaidOnTheCrossings) {
    auto file = VyxPathsAddonsDataList::FromJsonText(*EditorFiles::ReadFile(EditorFiles::BridgesFile(res, 1)));
    // With the entry for path 62 taken out, the level has two crossings and no records, which is
    // what makes the check lay new bridges.
    std::erase_if(file.Paths, [](const VyxLevelAddonsDataList& e) { return e.ptId == 62; });
    EditorFiles::SaveJsonFile(EditorFiles::BridgesFile(res, 1), file.ToJson());
    // The open editor still holds the old records, so the level has to be loaded again to see the
    // changed file.
    scene->LoadEditedLevel();
    EXPECT_TRUE(scene->bridgesRegenerated);
    EXPECT_TRUE(m_log->Contains("Brigeds Not Cover=========addonsCount 0"));
    EXPECT_TRUE(m_log->Contains("Brigeds Not Cover=========crossCount 2"));
    ASSERT_EQ(scene->currentAddons().size(), 2u);
    for (const auto& r : scene->currentAddons()) {
        EXPECT_EQ(r.name, "b2");  // map index 1 takes the third palette image
        EXPECT_EQ(r.layer, "BallOver");
        EXPECT_FLOAT_EQ(r.position.z, 1.0f);
        EXPECT_FLOAT_EQ(r.scale.x, 1.0f);
    }
    ASSERT_TRUE(scene->OnSaveAddonsButtonPressed());
    const auto saved = VyxPathsAddonsDataList::FromJsonText(*EditorFiles::ReadFile(EditorFiles::BridgesFile(res, 1)));
    // The file had no entry for path 62 any more, so the save has to add one and not just update
    // it.
    ASSERT_NE(saved.FindPath(62), nullptr);
    EXPECT_EQ(saved.FindPath(62)->adns.size(), 2u);
}

TEST_F(AddonsEditorTest, ImageNamesWithFoldersAreRefused) {
    // The name is written straight into the record, as if it had come from a file, so building the
    // objects is where it gets refused.
    scene->currentAddons()[0].name = "../../LevelData/Levels/level7";
    scene->BuildLevelObjects();
    EXPECT_TRUE(m_log->Contains("is refused"));
    EXPECT_TRUE(m_log->Contains("addonSprite===========>../../LevelData/Levels/level7"));
    ASSERT_EQ(scene->addonObjects.size(), 2u);  // shown with the placeholder
    host().RunFrame();
    // Asks for a read-back from the objects into the records. The placeholder shown for the
    // refused image must not replace the name on the way.
    scene->needUpdate = true;
    host().RunFrame();
    EXPECT_EQ(scene->currentAddons()[0].name, "../../LevelData/Levels/level7");  // the record keeps its name
}

TEST_F(AddonsEditorTest, TheScanStopsOnALevelWithCrossings) {
    ASSERT_TRUE(scene->hasCrossings);
    scene->OnAutoScanAllLevelButtonPressed();
    // Two seconds give the scan time to move on. It stays on level 7 because that level has
    // crossings.
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(scene->currentLevelIndex, 7);  // it stays for the designer to look at
    EXPECT_TRUE(scene->autoScanning);
    // The label names what the next press does: stop while scanning, start otherwise. Scanning
    // remains switched on while it waits at a level.
    EXPECT_EQ(scene->autoScanAllLevelText->text(), "停止查看");
    scene->OnAutoScanAllLevelButtonPressed();
    EXPECT_FALSE(scene->autoScanning);
    EXPECT_EQ(scene->autoScanAllLevelText->text(), "自动查看");
}

TEST_F(AddonsEditorTest, DecorationsLiveInOneFilePerBackground) {
    fs::create_directories(res + "/GameData/AddonsData");
    // The flag is read when the scene opens, so it must be set before Open.
    AddonsEditorScene::startInBridgesMode = false;
    Open();
    EXPECT_FALSE(scene->bridgesMode);
    EXPECT_EQ(scene->AddonsFilePath(), EditorFiles::AddonsFile(res, 1));
    EXPECT_TRUE(fs::is_directory(res + "/GameData/AddonsImage/Chapter1"));  // the palette folder is made
    // Without palette images nothing can be laid, and an empty list is not saved.
    EXPECT_TRUE(m_log->Contains("The bridge palette has no image 2"));
    EXPECT_TRUE(scene->currentAddons().empty());
    // The refused save also leaves no file behind, so the next load still starts from a missing
    // file.
    EXPECT_FALSE(scene->OnSaveAddonsButtonPressed());
    EXPECT_FALSE(fs::exists(EditorFiles::AddonsFile(res, 1)));
    // With the background's images, the missing file starts empty and the check lays records.
    for (const char* image : {"c0.png", "c1.png", "c2.png"})
        std::ofstream(res + "/GameData/AddonsImage/Chapter1/" + image) << "";
    Open();
    // Changing the flag now does not affect the scene already open: the save below still writes
    // the decorations file.
    AddonsEditorScene::startInBridgesMode = true;
    ASSERT_EQ(scene->currentAddons().size(), 2u);
    // Map index 1 takes palette index 2, which is c2, the last of the three images.
    EXPECT_EQ(scene->currentAddons()[0].name, "c2");
    ASSERT_TRUE(scene->OnSaveAddonsButtonPressed());
    const auto saved = VyxPathsAddonsDataList::FromJsonText(*EditorFiles::ReadFile(EditorFiles::AddonsFile(res, 1)));
    ASSERT_EQ(saved.Paths.size(), 1u);
    EXPECT_EQ(saved.Paths[0].ptId, 62);
    EXPECT_EQ(saved.Paths[0].adns.size(), scene->currentAddons().size());
}

}  // namespace
