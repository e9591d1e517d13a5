// The screen-fitting components: the map's safe area on a notched screen, the banner picture
// that widens in landscape, the strip that stretches across the camera, and the loading
// information screen's layout and fade.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CameraHelper.h"
#include "engine/GameObject.h"
#include "engine/StaticState.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineTest.h"
#include "ui/MapCanvasManager.h"
#include "ui/ScreenFitting.h"

namespace screen_fitting_test {

using namespace tamrik;
using engine::Vector3;

// The screen size, the safe area and the engine's static state outlive a single test, so they are
// reset around each one. TearDown does this before the base class takes its own part down.
class ScreenFittingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::StaticState::ResetAll();
    }
    void TearDown() override {
        // Puts back the upright screen and its full safe area, because one test turns the screen
        // and another shortens the area.
        engine::Screen::SetSize(720, 1280);
        engine::Screen::setSafeArea({0, 0, 720, 1280});
        engine::StaticState::ResetAll();
        EngineTest::TearDown();
    }
    static engine::Camera* MainCamera(float size) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        // The tag marks it as the scene's main camera; the banner and strip tests hand no camera
        // to their components.
        go->setTag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        // The orthographic size is half the height of the view: 6.4 shows 12.8 units from top to
        // bottom.
        cam->setOrthographicSize(size);
        return cam;
    }
};

TEST_F(ScreenFittingTest, OnANotchedScreenTheSafeAreaLeavesRoomAndTheTopBarGrows) {
    for (bool notched : {false, true}) {
        SCOPED_TRACE(notched ? "notched" : "plain");
        // On the notched pass the safe area is 80 pixels shorter than the 1280 pixel screen; on
        // the plain pass it covers all of it.
        engine::Screen::setSafeArea({0, 0, 720, notched ? 1200.0f : 1280.0f});
        auto* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
        engine::ui::RectTransform* safe = engine::ui::UiFactory::CreateRect("SafeArea", canvas->transform());
        // Stretched to its parent, the rectangle starts with offsets of 0, which is what the plain
        // pass expects to find unchanged.
        safe->Stretch();
        engine::ui::Image* top = engine::ui::UiFactory::CreateImage("TopPanelImage", safe->transform(), "", {0, 0}, {720, 110});
        auto longTop = engine::Sprite::Create(engine::Texture::Create("long", engine::Bitmap(8, 8)), {0, 0, 8, 8});
        // Set before it wakes, as the template sets it.
        safe->gameObject()->SetActive(false);
        auto* positioner = safe->gameObject()->AddComponent<SafeAreaPositioner>();
        positioner->TopPanelImage = top;
        positioner->LongTopSprite = longTop;
        safe->gameObject()->SetActive(true);
        EXPECT_EQ(top->sprite() == longTop, notched);
        EXPECT_EQ(top->rectTransform()->sizeDelta().y, notched ? 180.0f : 110.0f);
        EXPECT_EQ(safe->offsetMin().y, notched ? positioner->BottomSpace : 0.0f);
        // The upper offset is measured from the parent's top edge, so a negative value moves the
        // safe area down and leaves the room above it.
        EXPECT_EQ(safe->offsetMax().y, notched ? -positioner->TopSpace : 0.0f);
        engine::Object::Destroy(canvas->gameObject());
        // The frame lets the destruction take effect before the next pass builds a canvas of the
        // same name.
        host().RunFrame();
    }
}

TEST_F(ScreenFittingTest, TheBannerPictureWidensInTheFrameAfterATurnAndNotWhileTheOrientationStays) {
    engine::Screen::SetSize(1280, 720);
    MainCamera(5);
    engine::GameObject* banner = engine::GameObject::Create("Banner");
    engine::GameObject* picture = engine::GameObject::Create("Picture", banner->transform());
    // The 0.5 in y differs from the x scale, so the checks below also show that only x is changed.
    picture->transform()->setLocalScale({1, 0.5f, 1});
    banner->SetActive(false);
    banner->AddComponent<BannerOrientationArranger>()->BgImage = picture;
    banner->SetActive(true);
    EXPECT_EQ(picture->transform()->localScale(), (Vector3{2.2f, 0.5f, 1})) << "landscape when it wakes";
    // 1.7 is neither the landscape value 2.2 nor the upright 1, so any rewrite by the component in
    // the next frame would show.
    picture->transform()->setLocalScale({1.7f, 0.5f, 1});
    host().RunFrame();
    EXPECT_EQ(picture->transform()->localScale().x, 1.7f) << "nothing while the orientation stays";
    engine::Screen::SetSize(720, 1280);
    host().RunFrame();
    EXPECT_EQ(picture->transform()->localScale(), (Vector3{1, 0.5f, 1}));
}

TEST_F(ScreenFittingTest, AStripStretchesAcrossTheCameraWhateverItsParentsScale) {
    engine::Camera* cam = MainCamera(6.4f);
    const float width = engine::CameraHelper::ViewSize(cam).x;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->setLocalScale({2, 2, 1});
    engine::GameObject* strip = engine::GameObject::Create("Strip", parent->transform());
    strip->transform()->setLocalScale({1, 0.8f, 1});
    auto* scaler = strip->AddComponent<DynamicScaler>();
    scaler->AssetWidth = 720;
    host().RunFrame();
    // The sprite is taken at 100 pixels per unit. On a 720 x 1280 screen the view is 7.2 units
    // wide, so the strip needs 7.2 * 100 / 720 = 1, and dividing by the parent's scale of 2 gives
    // 0.5.
    EXPECT_NEAR(strip->transform()->localScale().x, width * 100.0f / 720.0f / 2.0f, 1e-4f);
    EXPECT_EQ(strip->transform()->localScale().y, 0.8f);
    // On the screen the strip is as wide as the view: 720 hundredths of a unit times its scale.
    EXPECT_NEAR(strip->transform()->lossyScale().x * 7.2f, width, 1e-3f);
}

TEST_F(ScreenFittingTest, TheLoadingScreenFitsTheCameraAndFadesWhatItHolds) {
    engine::Camera* cam = MainCamera(6.4f);
    // With the upright 720 x 1280 screen the aspect is 0.5625, which makes w 7.2.
    const float h = 12.8f, w = h * cam->aspect();
    engine::GameObject* root = engine::GameObject::Create("LoadingInfo");
    auto* info = root->AddComponent<LoadingInfoDialog>();
    engine::GameObject* bg = engine::GameObject::Create("Background", root->transform());
    // Starts off centre, so the first Init has to move it to the origin.
    bg->transform()->setPosition({3, 4, 5});
    info->BackgroundSpriteRenderer = bg->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* loading = engine::GameObject::Create("Loading", root->transform());
    info->LoadingCanvas = loading;
    for (bool single : {false, true}) {
        info->SingleImage = single;
        // The second pass calls Init on the same objects, so it must set scales outright;
        // multiplying what the first pass left would give a wrong size.
        info->Init(cam);
        EXPECT_EQ(bg->transform()->position(), (Vector3{0, 0, 0}));
        // A single image keeps its proportions by taking one factor on all axes, 7.2 / 7.2 = 1
        // here. Otherwise the background is stretched to the full width and height of the view.
        if (single) EXPECT_EQ(bg->transform()->localScale(), (Vector3{w / 7.2f, w / 7.2f, w / 7.2f}));
        else EXPECT_EQ(bg->transform()->localScale(), (Vector3{w, h, 0}));
        // For h = 12.8 this is -11.8 * 0.5 + 1 = -4.9, which is 1.5 units above the lower edge at
        // -6.4.
        EXPECT_NEAR(loading->transform()->position().y, (1 - h) * 0.5f + 1, 1e-5f);
    }
    // The fade takes every set picture and text from the start alpha, and skips empty slots.
    auto* canvas = engine::ui::UiFactory::CreateCanvas("Texts");
    engine::ui::Text* text = engine::ui::UiFactory::CreateText("Hint", canvas->transform(), "Loading", 30, {0, 0}, {300, 60});
    // The empty slot comes first here and last in the text list, so a fade that stopped at the
    // first empty slot would miss this picture.
    info->FadeSpriteRenderers = {nullptr, info->BackgroundSpriteRenderer};
    info->FadeTextMeshRenderers = {text, nullptr};
    info->Fade(0.0f, 1.0f, 0.5f);
    // No frame has run since the call, so Fade itself must apply the start alpha; otherwise the
    // old colour could flash up first.
    EXPECT_EQ(info->BackgroundSpriteRenderer->color().a, 0.0f);
    EXPECT_EQ(text->color().a, 0.0f);
    // Runs past the 0.5 s of the fade, so both must have arrived at the end alpha.
    host().AdvanceSeconds(0.6);
    EXPECT_NEAR(info->BackgroundSpriteRenderer->color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(text->color().a, 1.0f, 1e-4f);
}

}  // namespace screen_fitting_test
