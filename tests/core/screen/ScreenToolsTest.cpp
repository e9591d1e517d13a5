/*
 * Exercises the screen resolution scaler, the material recolouring effect and the two components
 * that destroy their object after a time. The scaler keeps static state and a stored time-out
 * flag, so its tests reset the statics where they need a fresh run and use a restart to show what
 * lasts. Its results reach the tests through a callback that fills a list. Components whose fields
 * must be set before they wake are created under a World::Hold, which lets them wake when it goes
 * out of scope. Time passes only as the tests run frames.
 */
#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "core/screen/ScreenResolutionScaler.h"
#include "core/screen/VyxAutoKill.h"
#include "core/screen/VyxFxColorChange.h"
#include "core/screen/VyxSkeletonAutoKill.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/anim/SkeletonData.h"
#include "support/EngineTest.h"

namespace {

using tamrik::ScreenResolutionScaler;

class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Switched on for every test, since two of them look for messages in m_log.
        tamrik::LogManager::SetLogToConsole(true);
    }
    void TearDown() override {
        // Skeletons are registered by name outside the scene, so the definitions have to be
        // cleared or they would remain for later tests.
        engine::SkeletonData::ClearRegistry();
        EngineTest::TearDown();
    }
    // The returned callback holds a pointer to the fixture, so it must not be called after the
    // test has ended.
    ScreenResolutionScaler::OnComplete Recorder() {
        return [this](const std::string& result, float value) { reports.emplace_back(result, value); };
    }

    std::vector<std::pair<std::string, float>> reports;
};

TEST_F(ScreenTest, LargeScreensAreScaledTo80PercentOfTheirWidthButNotBelow800) {
    struct Row {
        int w, h, tw, th;
    };
    // The width is 80 percent but at least 800, and the height keeps the ratio: 1080 gives 864,
    // and 2340 * 864 / 1080 = 1872. For 900, 80 percent would be 720, so 800 is used and the
    // height is 1800 * 800 / 900 = 1600.
    for (const Row& r : {Row{1080, 2340, 864, 1872}, Row{900, 1800, 800, 1600}, Row{2000, 1000, 1600, 800}}) {
        // The scaler remembers its earlier call, so each row needs a fresh start.
        ScreenResolutionScaler::ResetStatics();
        engine::Screen::SetSize(r.w, r.h);
        ScreenResolutionScaler::SetResolution(nullptr);
        EXPECT_EQ(ScreenResolutionScaler::targetWidth(), r.tw);
        EXPECT_EQ(ScreenResolutionScaler::targetHeight(), r.th);
        EXPECT_EQ(engine::Screen::width(), r.tw);
        EXPECT_EQ(engine::Screen::height(), r.th);
    }
    EXPECT_TRUE(m_log->Contains("Set resolution to: 1872x864"));

    // A width of 800 is already at the lower limit, so nothing changes and the report comes at
    // once, within the call.
    engine::Screen::SetSize(800, 1280);
    ScreenResolutionScaler::SetResolution(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Resolution Not Changed");
    EXPECT_EQ(engine::Screen::width(), 800);
}

TEST_F(ScreenTest, AChangeThatTakesEffectIsReportedOnceAndStoresNothing) {
    engine::Screen::SetSize(1080, 2340);
    ScreenResolutionScaler::SetResolution(Recorder());
    EXPECT_TRUE(reports.empty()) << "the report comes from the next frame on";
    host().RunFrames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Resolution Changed");
    EXPECT_EQ(reports[0].second, 0.0f);
    // This passes the 2 s limit, so a time-out that was still waiting would show up as a second
    // report.
    host().AdvanceSeconds(3.0);
    EXPECT_EQ(reports.size(), 1u) << "the time-out does not report after a change";
    EXPECT_FALSE(engine::SettingsStore::HasKey("resolution_timeout"));

    // A second call in the same run changes the resolution again but reports nothing.
    ScreenResolutionScaler::SetResolution(Recorder());
    host().AdvanceSeconds(3.0);
    // The second call starts from the reduced width: 864 * 0.8 is about 691, which the lower limit
    // raises to 800.
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ScreenTest, AChangeThatDoesNotTakeEffectTimesOutForGood) {
    engine::Screen::SetSize(1080, 2340);
    ScreenResolutionScaler::SetResolution(Recorder());
    // Undoing the change right after the call imitates a device that ignores the request, so the
    // awaited size never appears.
    engine::Screen::SetSize(1080, 2340);  // the device keeps its resolution
    // At about 60 frames a second the 2 s limit is some 120 frames: 119 are still too few, and
    // three more pass it.
    host().RunFrames(119);
    EXPECT_TRUE(reports.empty());
    host().RunFrames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Resolution Timeout");
    EXPECT_EQ(reports[0].second, 2.0f);
    // The time-out is stored, not just remembered, so it also holds for later runs.
    EXPECT_EQ(engine::SettingsStore::GetInt("resolution_timeout", 0), 1);

    // The awaited size arrives after the time-out was reported; it must not cause a second report.
    engine::Screen::SetSize(864, 1872);  // too late
    host().RunFrames(5);
    EXPECT_EQ(reports.size(), 1u);

    // Restarting and resetting the statics leaves only the stored flag. It alone must make the
    // scaler keep the full 1080 and answer at once.
    Restart();
    ScreenResolutionScaler::ResetStatics();
    engine::Screen::SetSize(1080, 2340);
    ScreenResolutionScaler::SetResolution(Recorder());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].first, "Resolution Not Changed");
    EXPECT_EQ(engine::Screen::width(), 1080);
}

TEST_F(ScreenTest, RecolouringUsesAPrivateMaterialOfTheSprite) {
    engine::GameObject* go = engine::GameObject::Create("Background");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* image = go->AddComponent<engine::ui::Image>();
    engine::MaterialPtr shared = sprite->sharedMaterial();
    auto hue = std::make_shared<engine::Material>("Custom/HueShift");
    tamrik::VyxFxColorChange* fx = nullptr;
    {
        // The component makes its material when it wakes, so the sprite, image and default
        // material have to be in place before the hold ends.
        engine::World::Hold hold;
        fx = go->AddComponent<tamrik::VyxFxColorChange>();
        fx->CurrentSpriteRenderer = sprite;
        fx->CurrentImage = image;
        fx->DefaultMaterial = hue;
        fx->Alpha = 0.25f;
    }
    const engine::MaterialPtr made = fx->tempMaterial();
    ASSERT_NE(made, nullptr);
    // The new material has the default's shader but is a separate object, so recolouring this
    // sprite does not alter others that use the default.
    EXPECT_NE(made, hue);
    EXPECT_EQ(made->shader(), "Custom/HueShift");
    EXPECT_EQ(sprite->sharedMaterial(), made);
    EXPECT_NE(image->material(), made) << "with both set only the sprite is recoloured";
    EXPECT_FLOAT_EQ(made->GetFloat("_HueShift"), 360.0f);

    // Alpha is not an argument but comes from the field, and the shader gets its complement: 1 -
    // 0.25 = 0.75. The field itself is unchanged.
    fx->UpdateColor(0, 1, 1, 1);
    EXPECT_EQ(fx->tempMaterial(), made) << "made once";
    EXPECT_FLOAT_EQ(fx->Alpha, 0.25f);
    EXPECT_FLOAT_EQ(made->GetFloat("_Alpha"), 0.75f);
    EXPECT_FLOAT_EQ(made->GetFloat("_Tolerance"), 1.0f);
    EXPECT_FLOAT_EQ(made->GetFloat("_HueShift"), 0.0f);
    EXPECT_FLOAT_EQ(made->GetFloat("_Sat"), 1.0f);
    EXPECT_FLOAT_EQ(made->GetFloat("_Val"), 1.0f);
    (void)shared;

    // Without a sprite or an image there is nothing to recolour, so the call makes no material.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<tamrik::VyxFxColorChange>();
    bare->UpdateColor(10, 1, 1, 1);
    EXPECT_EQ(bare->tempMaterial(), nullptr);

    auto* uiOnly = engine::GameObject::Create("Panel")->AddComponent<engine::ui::Image>();
    tamrik::VyxFxColorChange* uiFx = nullptr;
    {
        engine::World::Hold hold;
        uiFx = uiOnly->gameObject()->AddComponent<tamrik::VyxFxColorChange>();
        // Only the image is set, so this time the image gets the effect's material.
        uiFx->CurrentImage = uiOnly;
    }
    EXPECT_EQ(uiOnly->material(), uiFx->tempMaterial());
}

TEST_F(ScreenTest, AutoKillDestroysAfterItsTimeCountedFromTheLastEnable) {
    auto* now = engine::GameObject::Create("Now")->AddComponent<tamrik::VyxAutoKill>();
    now->time = 0.0f;
    auto* later = engine::GameObject::Create("Later")->AddComponent<tamrik::VyxAutoKill>();
    later->time = 0.5f;
    // The Refs can be asked after the objects are gone, when the component pointers must no longer
    // be used.
    engine::Ref<engine::GameObject> a(now->gameObject()), b(later->gameObject());
    host().RunFrames(1);
    EXPECT_FALSE(a.alive()) << "time 0 goes in its first update";
    host().RunFrames(20);
    later->setEnabled(false);
    host().RunFrames(30);
    // The 21 enabled frames before the pause, about 0.35 s, no longer count. The 25 that follow
    // are about 0.42 s, short of 0.5 s, and six more pass it. Had the count carried on, the object
    // would be gone at the check in between.
    later->setEnabled(true);  // the count starts again
    host().RunFrames(25);
    EXPECT_TRUE(b.alive());
    host().RunFrames(6);
    EXPECT_FALSE(b.alive());
}

TEST_F(ScreenTest, SkeletonAutoKillWaitsForTheAnimationsLength) {
    engine::SkeletonData::Define("Celebration")->AddAnimation("show", 0.5f);
    // The player is added before the hold, but the killer only gets its player and animation name
    // under it. The hold ends when the lambda returns, so the killer wakes with both set.
    auto makeKiller = [](const std::string& animation) {
        engine::GameObject* go = engine::GameObject::Create("Effect");
        auto* player = go->AddComponent<engine::SkeletonPlayer>("Celebration");
        engine::World::Hold hold;
        auto* kill = go->AddComponent<tamrik::VyxSkeletonAutoKill>();
        kill->skeletonComponent = player;
        kill->animationName = animation;
        return engine::Ref<engine::GameObject>(go);
    };
    engine::Ref<engine::GameObject> shown = makeKiller("show");
    engine::Ref<engine::GameObject> unknown = makeKiller("vanish");
    // 25 frames are about 0.42 s of the 0.5 s animation, and ten more pass its end.
    host().RunFrames(25);
    EXPECT_TRUE(shown.alive());
    host().RunFrames(10);
    EXPECT_FALSE(shown.alive());
    // An unknown animation has no length to wait for, so the object stays and a message is logged
    // instead.
    EXPECT_TRUE(unknown.alive());
    EXPECT_TRUE(m_log->Contains("has no skeleton animation vanish"));
}

}  // namespace
