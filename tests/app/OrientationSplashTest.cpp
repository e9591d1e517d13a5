// The screen-shape tests, the rotation lock, the map panel's layout per orientation, the
// splash layout and its pictures' release, the hint holder and the focus minute counter.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/AutoRotateManager.h"
#include "app/HintController.h"
#include "app/MapUiOrientation.h"
#include "app/OrientationManager.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "app/SplashImageLoader.h"
#include "app/WSingletoneFocusChange.h"
#include "core/motion/Ease.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ShellTest.h"

namespace app_shell_test {
namespace {

using namespace tamrik;

// Changes camera aspects, screen sizes and window focus, then checks the rotation flags, panel
// layouts and splash scales that follow. Components that read their fields at start-up are built
// under a World::Hold: the start-up code runs when the hold ends, by which time the fields have
// been set. Delayed work, such as unlocking the rotation or hiding the splash, moves on when a
// test advances the host's clock. SplashTest adds a ready splash scene on top of this fixture.
class OrientationSplashTest : public ShellTest {
protected:
    // The screen is shared by the whole process, so a size or safe area left behind would change
    // the shape tests of whatever runs next.
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        engine::Screen::setSafeArea({0, 0, 720, 1280});
        ShellTest::TearDown();
    }
    // The orthographic size is half the view's height: the default 5 gives a view 10 units high
    // and 10 times the aspect wide.
    static engine::Camera* MakeCamera(const std::string& name, float aspect, float size = 5.0f) {
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->setAspect(aspect);
        camera->setOrthographicSize(size);
        return camera;
    }
    // Needs both portrait flags on and both landscape flags off, so an unlocked screen with all
    // four on counts as locked to neither shape.
    static bool LockedToPortrait() {
        const ScreenRotation& r = ScreenRotation::Current();
        return r.autorotateToPortrait && r.autorotateToPortraitUpsideDown && !r.autorotateToLandscapeLeft &&
               !r.autorotateToLandscapeRight;
    }
    static bool LockedToLandscape() {
        const ScreenRotation& r = ScreenRotation::Current();
        return !r.autorotateToPortrait && !r.autorotateToPortraitUpsideDown && r.autorotateToLandscapeLeft &&
               r.autorotateToLandscapeRight;
    }
};

TEST_F(OrientationSplashTest, ScreenShapes) {
    EXPECT_TRUE(OrientationManager::IsPortrait(nullptr));
    EXPECT_TRUE(OrientationManager::IsPortrait(MakeCamera("square", 1.0f))) << "aspect exactly 1 is portrait";
    EXPECT_FALSE(OrientationManager::IsPortrait(MakeCamera("wide", 1.01f)));
    // An aspect above 1 is turned over, 1 / 2.0 = 0.5, and one below 1 is returned as it is.
    EXPECT_FLOAT_EQ(OrientationManager::GetPortraitAspect(MakeCamera("landscape", 2.0f)), 0.5f);
    EXPECT_FLOAT_EQ(OrientationManager::GetPortraitAspect(MakeCamera("portrait", 0.6f)), 0.6f);

    struct Case {
        int w, h;
        bool ultraWide;
    };
    // The long side has to be at least twice the short one, whichever way the screen is held: 2160
    // / 1080 is exactly 2 and counts, 2159 falls just short.
    for (const Case& c : {Case{1080, 2160, true}, Case{2160, 1080, true}, Case{1080, 2159, false}, Case{720, 1280, false}}) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(OrientationManager::IsUltraWide(), c.ultraWide) << c.w << "x" << c.h;
    }

    engine::Screen::SetSize(720, 1280);
    // The notch is seen from the height the safe area lacks, and it takes more than 10 pixels:
    // 1280 - 1270 = 10 is not enough, 1280 - 1269 = 11 is.
    engine::Screen::setSafeArea({0, 0, 720, 1270});
    EXPECT_FALSE(OrientationManager::IsIphoneX()) << "10 pixels shorter is no notch";
    engine::Screen::setSafeArea({0, 0, 720, 1269});
    EXPECT_TRUE(OrientationManager::IsIphoneX());
    // Asked while the safe area still shows a notch, on a 720 x 1280 screen that is not
    // ultra-wide.
    EXPECT_TRUE(OrientationManager::IsLandscapeDisabled());
}

TEST_F(OrientationSplashTest, TheLockFollowsTheCameraUnlessLandscapeIsDisabled) {
    engine::Camera* landscape = MakeCamera("landscape", 16.0f / 9.0f);
    OrientationManager::DisableOrientationChange(landscape);
    EXPECT_TRUE(LockedToLandscape());
    EXPECT_TRUE(Logged("Set Orientation to Landscape"));
    OrientationManager::FixOrientationToPortraitOrLandscape(true);
    EXPECT_TRUE(LockedToPortrait());

    // An ultra-wide screen always locks to portrait, even with a landscape camera.
    engine::Screen::SetSize(1080, 2160);
    OrientationManager::DisableOrientationChange(landscape);
    EXPECT_TRUE(LockedToPortrait());
    // Landscape is asked for here and refused, as the screen is still ultra-wide.
    OrientationManager::FixOrientationToPortraitOrLandscape(false);
    EXPECT_TRUE(LockedToPortrait());
}

TEST_F(OrientationSplashTest, UnlockingWaitsATenthOfASecondAndOnlyBeforeTheRotationManagerExists) {
    // Program start: auto-rotation is still on, so the unlock follows 0.1 s later.
    OrientationManager::FixOrientationToPortraitOrLandscape(true);
    // The call returns with the lock still in place; 0.2 seconds on the clock then carry the test
    // past the delay.
    OrientationManager::EnableOrientationChange();
    EXPECT_TRUE(LockedToPortrait());
    host().AdvanceSeconds(0.2);
    EXPECT_TRUE(Logged("Enabled auto-rotation: True"));
    EXPECT_TRUE(ScreenRotation::Current().autorotateToLandscapeLeft && ScreenRotation::Current().autorotateToPortrait);

    // A lock taken before the delay ends cancels the pending unlock.
    OrientationManager::EnableOrientationChange();
    OrientationManager::FixOrientationToPortraitOrLandscape(true);
    host().AdvanceSeconds(0.2);
    EXPECT_TRUE(LockedToPortrait());

    // Once the manager exists the flag is off for good.
    engine::Camera* loading = MakeCamera("LoadingCamera", 0.5625f);
    engine::GameObject* go = engine::GameObject::Create("AutoRotateManager");
    {
        // Keeps the manager's start-up back until LoadingCamera is set; that camera's aspect of
        // 0.5625 gives the "portrait" checked below.
        engine::World::Hold hold;
        go->AddComponent<AutoRotateManager>()->LoadingCamera = loading;
    }
    EXPECT_EQ(AutoRotateManager::GetOrientationStr(), "portrait");
    // The first part of the test logged an unlock with True, which would make the check for its
    // absence fail.
    m_log->Clear();
    // The delayed task still runs, but with the flag off it leaves the lock alone, and its slot is
    // empty afterwards.
    OrientationManager::EnableOrientationChange();
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(Logged("AutoRotate Enabled: False"));
    EXPECT_TRUE(Logged("Enabled auto-rotation: False"));
    EXPECT_FALSE(Logged("Enabled auto-rotation: True"));
    EXPECT_TRUE(LockedToPortrait());
    EXPECT_FALSE(OrientationManager::reEnableTask.has_value());
}

TEST_F(OrientationSplashTest, RegainedFocusRelocksOnlyAfterTheMapHasStarted) {
    engine::Camera* loading = MakeCamera("LoadingCamera", 0.5625f);
    {
        engine::World::Hold hold;
        engine::GameObject::Create("AutoRotateManager")->AddComponent<AutoRotateManager>()->LoadingCamera = loading;
    }
    // A second manager removes itself.
    {
        engine::World::Hold hold;
        engine::GameObject::Create("AutoRotateManager 2")->AddComponent<AutoRotateManager>();
    }
    // The frame is needed for the second manager's removal to take effect before the count.
    host().RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<AutoRotateManager>().size(), 1u);
    EXPECT_TRUE(LockedToPortrait());

    // The loading camera is portrait and this one landscape, so the flags tell which camera a
    // relock went by.
    engine::Camera* main = MakeCamera("Main Camera", 16.0f / 9.0f);
    main->gameObject()->setTag("MainCamera");
    engine::Application::SimulateFocus(false);
    host().RunFrames(1);
    engine::Application::SimulateFocus(true);
    host().RunFrames(1);
    EXPECT_TRUE(Logged("AutoRotateManager > Rotate not allowed. Focus:True"));
    EXPECT_TRUE(LockedToPortrait()) << "before the map started, focus only logs";

    // Marks the map as started; the same loss and gain of focus now end in a lock.
    AutoRotateManager::RotateAllowed = true;
    engine::Application::SimulateFocus(false);
    host().RunFrames(1);
    engine::Application::SimulateFocus(true);
    host().RunFrames(1);
    EXPECT_TRUE(Logged("AutoRotateManager > Has Focus:True"));
    EXPECT_TRUE(LockedToLandscape()) << "relocked to the main camera's shape";
}

TEST_F(OrientationSplashTest, InLandscapeTheMapPanelsButtonsGoToTheBottomWhenTheyNoLongerFit) {
    engine::Camera* ui = MakeCamera("UICamera", 16.0f / 9.0f);
    engine::GameObject* panel = engine::GameObject::Create("LeftPanel");
    engine::ui::RectTransform* rect = engine::ui::RectOf(panel);
    rect->setSizeDelta({120, 300});
    auto* group = panel->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->setSpacing(10);
    engine::GameObject* holderGo = engine::GameObject::Create("EventTimeLeftHolder");
    engine::ui::RectTransform* holder = engine::ui::RectOf(holderGo);
    MapUiOrientation* layout = nullptr;
    {
        engine::World::Hold hold;
        layout = engine::GameObject::Create("MapUiOrientation")->AddComponent<MapUiOrientation>();
        layout->UICamera = ui;
        layout->LeftVerticalLayoutGroup = group;
        layout->EventTimeLeftHolder = holder;
    }
    host().RunFrames(2);
    EXPECT_FALSE(layout->isPortrait);
    EXPECT_EQ(holder->anchoredPosition().x, -25.0f);
    EXPECT_EQ(group->childAlignment(), engine::TextAnchor::UpperLeft);
    // The panel's height, measured once by the first landscape check.
    const float measured = layout->measuredHeight;
    ASSERT_GT(measured, 1.0f);

    // Two additions of 0.6 make 1.2 times the measured height, more than the panel holds, and the
    // buttons go to the bottom. Taking one away leaves 0.6, which fits again.
    layout->AddTotalHeight(measured * 0.6f);
    layout->AddTotalHeight(measured * 0.6f);
    host().RunFrames(2);
    EXPECT_EQ(group->childAlignment(), engine::TextAnchor::LowerLeft);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -17.0f);

    layout->RemoveTotalHeight(measured * 0.6f);
    host().RunFrames(2);
    EXPECT_EQ(group->childAlignment(), engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -140.3f);

    layout->ScaleSpacing(2.0f);
    EXPECT_FLOAT_EQ(group->spacing(), 20.0f);

    // Turning to portrait lays the panel out for it.
    ui->setAspect(0.5625f);
    host().RunFrames(1);
    EXPECT_TRUE(layout->isPortrait);
    EXPECT_FLOAT_EQ(holder->anchoredPosition().y, -132.1f);
}

TEST_F(OrientationSplashTest, TheOverlayKeepsItsPortraitHeightWhenTheScreenTurns) {
    struct Case {
        int w, h;
        float base;  // the overlay camera's size in portrait
    };
    // The second screen is ultra-wide, so its overlay camera goes from the 7 it was made with to
    // 10; the first keeps 7.
    for (const Case& c : {Case{720, 1280, 7.0f}, Case{1080, 2160, 10.0f}}) {
        SCOPED_TRACE(c.h);
        ResetShell();
        engine::Screen::SetSize(c.w, c.h);
        engine::Camera* camera = MakeCamera("SceneLoadingCamera", 0.5625f, 7.0f);
        SceneLoading* overlay = nullptr;
        {
            engine::World::Hold hold;
            overlay = engine::GameObject::Create("SceneLoading")->AddComponent<SceneLoading>();
            overlay->SceneLoadingCamera = camera;
        }
        // No frame has run yet: the overlay registers itself and sizes its camera as the hold
        // ends.
        EXPECT_EQ(SceneManager::RegisteredLoadingSceneScript(), overlay);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.base);
        camera->setAspect(16.0f / 9.0f);
        host().RunFrames(1);
        EXPECT_FALSE(overlay->portrait);
        // 7 * 0.5625 = 3.9375, and 10 gives 5.625. For the first screen the view is then 2 *
        // 3.9375 * 16 / 9 = 14 units wide, the same as its height of 2 * 7 in portrait.
        EXPECT_NEAR(camera->orthographicSize(), c.base * 0.5625f, 1e-4f);
        camera->setAspect(0.5625f);
        host().RunFrames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.base);
        engine::Object::Destroy(overlay->gameObject());
        host().RunFrames(1);
    }
}

// ---- Splash ---------------------------------------------------------------------------------

class SplashTest : public OrientationSplashTest {
protected:
    void SetUp() override {
        OrientationSplashTest::SetUp();
        // Lasts to the end of SetUp, so the loader starts up with its camera, picture, spinner and
        // logo in place.
        engine::World::Hold hold;
        engine::GameObject* root = engine::GameObject::Create("Splash");
        loader = root->AddComponent<SplashImageLoader>();
        loader->MainCamera = MakeCamera("SplashCamera", 0.5f, 5.0f);
        loader->SplashImage = engine::GameObject::Create("Picture", root->transform())->AddComponent<engine::SpriteRenderer>();
        // 760 x 1518 pixels at 100 a unit: 7.6 x 15.18 world units.
        engine::Bitmap pixels(760, 1518);
        auto texture = engine::Texture::Create("TestSplash", std::move(pixels));
        loader->SplashImage->setSprite(engine::Sprite::Create(texture, {0, 0, 760, 1518}, {0.5f, 0.5f}, 100.0f));
        loader->LoadingGO = engine::GameObject::Create("Spinner", root->transform());
        loader->LogoImage = engine::GameObject::Create("Logo", root->transform());
    }
    SplashImageLoader* loader = nullptr;
};

TEST_F(SplashTest, TheSplashCoversTheViewWithSpinnerAndLogoPlacedByTheCameraSize) {
    loader->ShowInitialSplash();
    const float k = loader->SplashImage->transform()->localScale().x;
    // The view is 5 x 10 units. The height asks for 0.6588 and the width for 0.6579; the larger is
    // taken, as the smaller would leave the picture 9.99 units high and a strip uncovered.
    EXPECT_NEAR(k, 0.659f, 0.001f);  // max(10 / 15.18, 5 / 7.6)
    const engine::Vector3 spinner = loader->LoadingGO->transform()->localPosition();
    EXPECT_NEAR(spinner.y, -4.306f, 0.001f);
    EXPECT_NEAR(loader->LoadingGO->transform()->localScale().x, 0.556f, 0.001f);
    EXPECT_NEAR(loader->LogoImage->transform()->localPosition().y, 3.333f, 0.001f);
    EXPECT_NEAR(loader->LogoImage->transform()->localScale().x, k, 1e-6f);
    EXPECT_TRUE(loader->LoadingGO->activeSelf());
}

TEST_F(SplashTest, TheShownPictureFollowsTheViewsOrientationAndAHiddenOneStaysHidden) {
    const engine::SpritePtr portrait = loader->SplashImage->sprite();
    // 2048 x 1536 pixels at 100 a unit: 20.48 x 15.36 world units.
    auto texture = engine::Texture::Create("TestSplashLandscape", engine::Bitmap(2048, 1536));
    const engine::SpritePtr landscape = engine::Sprite::Create(texture, {0, 0, 2048, 1536}, {0.5f, 0.5f}, 100.0f);
    loader->SetSplashSprites(portrait, landscape);

    loader->MainCamera->setAspect(16.0f / 9.0f);
    // The view is now 17.78 x 10 units, which asks for 17.78 / 20.48 = 0.868 by width and 10 /
    // 15.36 = 0.651 by height, so the width decides.
    loader->ShowInitialSplash();
    EXPECT_EQ(loader->SplashImage->sprite(), landscape);
    // The landscape picture covers the view at a scale that keeps the logo in it.
    EXPECT_NEAR(loader->SplashImage->transform()->localScale().x, 10.0f * 16.0f / 9.0f / 20.48f, 1e-4f);

    loader->MainCamera->setAspect(0.5f);
    loader->ShowInitialSplash();
    EXPECT_EQ(loader->SplashImage->sprite(), portrait);
    EXPECT_NEAR(loader->SplashImage->transform()->localScale().x, 0.659f, 0.001f);

    // Once the splash has gone its picture is not brought back by a later layout.
    HelperLocator::SessionDataHelper().NewComer = true;
    loader->StartRoutine(loader->HideSplash());
    host().AdvanceSeconds(0.5);
    // Turning the view would swap in the landscape picture if the splash were still up; here the
    // sprite stays empty.
    loader->MainCamera->setAspect(16.0f / 9.0f);
    loader->ShowInitialSplash();
    EXPECT_FALSE(loader->SplashImage->sprite());
}

TEST_F(SplashTest, HidingKeepsTheCachedPicturesOnlyForANewPlayer) {
    const std::string portrait = "Splash/splash";
    // A shipped picture: a tiny PNG under the overridden resource path.
    engine::Bitmap image(4, 8);
    image.Fill(0xFF336699u);
    const std::string png = dataDir() + "/splash.png";
    ASSERT_TRUE(image.SavePNG(png));
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The override is global and outlasts the loader, so it is taken away again at the end; a
    // later test would otherwise find this picture.
    engine::Resources::SetOverride(portrait, bytes);

    // For a new player the hide empties the shown sprite and switches the spinner off but keeps
    // the loaded pictures; the second hide, with the flag false, drops those too.
    HelperLocator::SessionDataHelper().NewComer = true;
    ASSERT_TRUE(loader->LoadSplashSprite(true));
    EXPECT_EQ(loader->LoadSplashSprite(true), loader->LoadSplashSprite(true)) << "decoded once";
    loader->StartRoutine(loader->HideSplash());
    host().AdvanceSeconds(0.5);
    EXPECT_TRUE(loader->hasCachedSprites());
    EXPECT_FALSE(loader->SplashImage->sprite());
    EXPECT_FALSE(loader->LoadingGO->activeSelf());

    HelperLocator::SessionDataHelper().NewComer = false;
    loader->StartRoutine(loader->HideSplash());
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(loader->hasCachedSprites());
    engine::Resources::SetOverride(portrait, std::nullopt);
}

TEST_F(SplashTest, AMissingOrBrokenSplashResourceGivesNoPicture) {
    // An argument of true loads the portrait path, Splash/splash, and false the other picture, for
    // which this test provides nothing.
    EXPECT_FALSE(loader->LoadSplashSprite(false));
    engine::Resources::SetOverride("Splash/splash", std::string("not a png"));
    EXPECT_FALSE(loader->LoadSplashSprite(true));
    EXPECT_TRUE(Logged("The splash picture is not a picture"));
    engine::Resources::SetOverride("Splash/splash", std::nullopt);
}

TEST_F(SplashTest, TheHintHolderShowsHidesAndFadesAsAWhole) {
    engine::GameObject* root = engine::GameObject::Create("Rotor");
    auto* hint = root->AddComponent<HintController>();
    // The picture is a child of the holder, so a changed alpha on it shows that the fade reaches
    // what lies below the holder.
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->transform());
    auto* picture = engine::GameObject::Create("Picture", holder->transform())->AddComponent<engine::SpriteRenderer>();
    hint->HolderGO = holder;
    hint->Activate(false);
    EXPECT_FALSE(hint->IsActive());
    hint->Activate(true);
    EXPECT_TRUE(hint->IsActive());
    // The fade runs from 0 to 1 in 0.2 seconds: after one frame it is still on its way, and 0.3
    // seconds more take it past the end, where it rests at 1.
    hint->FadeTo(0.0f, 1.0f, 0.2f, Ease::SineInOut);
    host().RunFrames(1);
    EXPECT_LT(picture->color().a, 1.0f);
    host().AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(picture->color().a, 1.0f);
}

TEST_F(SplashTest, TheFocusCounterCountsMinutesWithOneCounterAtATime) {
    auto* counter = engine::GameObject::Create("FocusCounter")->AddComponent<WSingletoneFocusChange>();
    // Held by a reference, made while the copy is alive: it tests false once the copy is gone.
    engine::Ref<WSingletoneFocusChange> second(
        engine::GameObject::Create("FocusCounter 2")->AddComponent<WSingletoneFocusChange>());
    host().RunFrames(1);
    EXPECT_FALSE(second) << "a later copy removes itself";
    EXPECT_EQ(WSingletoneFocusChange::Instance(), counter);

    counter->StartTimeTracking();
    // The second start must not add a second counter: 125 seconds hold two full minutes, and two
    // counters would have made 4.
    counter->StartTimeTracking();
    host().AdvanceSeconds(125.0);
    EXPECT_EQ(counter->minutes(), 2);
    counter->StopTimeTracking();
    EXPECT_FALSE(counter->tracking());
    // Counting on would reach the third minute at 180 seconds, well within this advance, so a
    // total still at 2 shows that it stopped.
    host().AdvanceSeconds(60.0);
    EXPECT_EQ(counter->minutes(), 2);
}

}  // namespace
}  // namespace app_shell_test
