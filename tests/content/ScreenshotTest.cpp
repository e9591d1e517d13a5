// Screenshots: the world as it stands drawn in software and saved as a PNG; the start screen
// draws its chain, its canvas and its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/StartUp.h"
#include "content/level/LevelScene.h"
#include "content/map/MapScene.h"
#include "content/shell/LoadingScene.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "ui/DialogManager.h"
#include "engine/render/GuiOverlay.h"
#include "engine/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ScreenshotTest : public testing_support::EngineTest {};

TEST_F(ScreenshotTest, SavesTheLastFrameAsAPng) {
    render_test::MakeCamera(120, 80, Color(0, 0, 1));
    GameObject* go = GameObject::Create("dot");
    go->AddComponent<SpriteRenderer>()->setSprite(render_test::Square(20, Color(1, 1, 0)));
    host().RunFrame();
    std::string file = dataDir() + "/shot.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file));
    auto img = Bitmap::LoadFile(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 120);
    EXPECT_EQ(img->height(), 80);
    EXPECT_TRUE(render_test::Near(render_test::At(*img, 60, 40), Color(1, 1, 0)));
    EXPECT_TRUE(render_test::Near(render_test::At(*img, 5, 5), Color(0, 0, 1)));
    EXPECT_FALSE(Graphics::SaveScreenshot(dataDir() + "/no/such/folder/shot.png"));
}

TEST_F(ScreenshotTest, ALoweredDrawingResolutionStillFillsThePictureShown) {
    // The game may draw at a lower resolution (four fifths here); the picture keeps the size
    // it was given, the drawing scaled up to fill it.
    render_test::MakeCamera(200, 100, Color(0, 0, 1));
    GameObject* go = GameObject::Create("dot");
    go->AddComponent<SpriteRenderer>()->setSprite(render_test::Square(20, Color(1, 1, 0)));
    Screen::SetResolution(160, 80, true);
    EXPECT_EQ(Screen::width(), 160);
    EXPECT_EQ(Screen::displayWidth(), 200);
    host().RunFrame();
    const Bitmap img = render_test::Capture();
    EXPECT_EQ(img.width(), 200);
    EXPECT_EQ(img.height(), 100);
    EXPECT_TRUE(render_test::Near(render_test::At(img, 100, 50), Color(1, 1, 0)));
    EXPECT_TRUE(render_test::Near(render_test::At(img, 190, 90), Color(0, 0, 1)));
    // A new logical size (a turned screen, a resized window) is the picture's size again.
    Screen::SetSize(120, 80);
    EXPECT_EQ(Screen::displayWidth(), 120);
}

TEST_F(ScreenshotTest, PngBytesRoundTrip) {
    Bitmap img(5, 3, 0x80FF0000u);
    img.at(4, 2) = 0xFF00FF00u;
    std::vector<uint8_t> png = img.EncodePNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = Bitmap::LoadMemory(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->at(0, 0), 0x80FF0000u);
    EXPECT_EQ(back->at(4, 2), 0xFF00FF00u);
    EXPECT_FALSE(Bitmap::LoadMemory({1, 2, 3}));
}

// Pictures tall enough to be deflated in bands (one to four), opaque and not, with rows that
// repeat across a band's edge and rows of noise: every pixel reads back as it was.
TEST_F(ScreenshotTest, PngBytesOfLargePicturesRoundTrip) {
    for (const int height : {159, 320, 481, 1280})
        for (const bool opaque : {true, false}) {
            Bitmap img(333, height);
            uint32_t seed = uint32_t(height) * 7u + (opaque ? 1u : 2u);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 333; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    const uint32_t colour = (y / 40) % 2 == 0 ? (seed >> 8) : uint32_t(x * 0x010203);
                    img.at(x, y) = (opaque ? 0xFF000000u : (seed & 0xFF000000u)) | (colour & 0xFFFFFFu);
                }
            auto back = Bitmap::LoadMemory(img.EncodePNG());
            ASSERT_TRUE(back) << height << (opaque ? " opaque" : " translucent");
            ASSERT_EQ(back->height(), height);
            int differing = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 333; ++x) differing += back->at(x, y) != img.at(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << height << (opaque ? " opaque" : " translucent");
        }
}

// Immediate-mode labels: drawn in the frame they are asked for, gone the next.
class OverlayLabel : public Component {
public:
    bool show = true;
    void Update() override {
        if (!show) return;
        GuiStyle style;
        style.fontSize = 20;
        style.fontStyle = FontStyle::BoldAndItalic;
        style.paddingLeft = style.paddingTop = 10;
        GuiOverlay::Label({10, 10, 200, 200}, "<color=#00ff00><size=20>FPS:</size></color>", style);
    }
};

TEST_F(ScreenshotTest, ImmediateLabelsShowForTheirFrame) {
    render_test::MakeCamera(200, 100);
    auto* label = GameObject::Create("fps")->AddComponent<OverlayLabel>();
    host().RunFrames(2);
    EXPECT_EQ(GuiOverlay::pendingCount(), 1);
    auto green = [](const Bitmap& img) {
        int n = 0;
        for (int y = 0; y < 50; ++y)  // the top rows of the picture
            for (int x = 0; x < 120; ++x) n += img.GetColor(x, y).g > 0.6f ? 1 : 0;
        return n;
    };
    EXPECT_GT(green(render_test::Capture()), 30);
    label->show = false;
    host().RunFrame();
    EXPECT_EQ(GuiOverlay::pendingCount(), 0);
    EXPECT_EQ(green(render_test::Capture()), 0);
}

// The map draws its landscape, route and stops, and a tap on a stop asks for its dialog.
TEST_F(ScreenshotTest, TheMapDrawsItsRouteAndATapOnAStopOpensItsDialog) {
    tamrik::SceneManager::ResetStatics();
    tamrik::StartUp::InitServices();
    tamrik::MapScene::Register();
    host().LoadScene(tamrik::MapScene::kName);
    host().RunFrames(30);
    // Page pictures, stops, numbers, stars, the avatar...
    EXPECT_GE(Graphics::lastDrawn().size(), 20u);
    Bitmap img = render_test::Capture();
    ASSERT_EQ(img.width(), 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height(); y += 16)
        for (int x = 0; x < img.width(); x += 16) colours.insert(img.at(x, y) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 60u) << "a landscape, not a blank screen";
    tamrik::MapManager* map = tamrik::MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    tamrik::RouteStop* stop = map->CurrentMapPageManager->GetLevelStopForLevel(1);
    ASSERT_NE(stop, nullptr);
    const Vector3 at = map->MapCamera()->WorldToScreenPoint(stop->transform()->position());
    Input::QueuePointerDown({at.x, at.y});
    host().RunFrame();
    Input::QueuePointerUp({at.x, at.y});
    host().RunFrames(5);
    EXPECT_EQ(tamrik::DialogManager::Instance()->CountOf("Prelevel"), 1);
}

// On every shape of screen the avatar stands in view on its stop.
TEST_F(ScreenshotTest, TheMapShowsTheAvatarOnEveryShapeOfScreen) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{720, 1280}, Case{1280, 720}, Case{360, 640}, Case{1024, 768}}) {
        tamrik::SceneManager::ResetStatics();
        tamrik::StartUp::InitServices();
        tamrik::MapScene::Register();
        Screen::SetSize(c.w, c.h);
        host().LoadScene(tamrik::MapScene::kName);
        host().RunFrames(3);
        tamrik::MapManager* map = tamrik::MapManager::GetCurrentMapManager();
        ASSERT_NE(map, nullptr);
        auto* avatar = map->CurrentMapPageManager->CurrentMapPlayer.get();
        ASSERT_NE(avatar, nullptr);
        const Vector3 at = map->MapCamera()->WorldToScreenPoint(avatar->transform()->position());
        EXPECT_GT(at.x, 0.0f) << c.w << "x" << c.h;
        EXPECT_LT(at.x, float(c.w)) << c.w << "x" << c.h;
        EXPECT_GT(at.y, 0.0f) << c.w << "x" << c.h;
        EXPECT_LT(at.y, float(c.h)) << c.w << "x" << c.h;
    }
}

// While the overlay fades over a new scene, its camera draws the overlay alone and the scene's
// camera leaves the overlay out: each picture is drawn once, at its own camera's scale, and no
// smaller copy of the scene shows through the fading splash.
TEST_F(ScreenshotTest, TheOverlayAndTheSceneBehindItAreEachDrawnByTheirOwnCamera) {
    tamrik::SceneManager::ResetStatics();
    tamrik::StartUp::InitServices();
    tamrik::LoadingScene::Register();
    tamrik::MapScene::Register();
    tamrik::LevelScene::Register();
    host().LoadScene(tamrik::LoadingScene::kName);
    host().RunFrame();
    tamrik::SceneLoading& overlay = tamrik::SceneManager::FindLoadingSceneScript();
    Camera* overlayCamera = overlay.SceneLoadingCamera.get();
    ASSERT_TRUE(overlayCamera);
    for (const char* scene : {tamrik::MapScene::kName, tamrik::LevelScene::kName}) {
        SCOPED_TRACE(scene);
        host().LoadScene(scene);
        host().RunFrames(2);
        Camera* main = Camera::main();
        ASSERT_TRUE(main);
        ASSERT_NE(main, overlayCamera);
        // Every picture of the overlay, the hidden ones (the loading picture, the dialogs'
        // black layer) too.
        const std::vector<Renderer*> own = overlay.gameObject()->GetComponentsInChildren<Renderer>(true);
        for (Renderer* r : own) {
            EXPECT_TRUE(r->DrawnBy(*overlayCamera)) << r->gameObject()->name();
            EXPECT_FALSE(r->DrawnBy(*main)) << r->gameObject()->name();
        }
        int theScene = 0;
        for (Renderer* r : FindObjectsOfType<Renderer>()) {
            if (std::find(own.begin(), own.end(), r) != own.end()) continue;
            ++theScene;
            EXPECT_FALSE(r->DrawnBy(*overlayCamera)) << r->gameObject()->name();
        }
        EXPECT_GT(own.size(), 5u);
        EXPECT_GT(theScene, 5);
    }
}

}  // namespace
