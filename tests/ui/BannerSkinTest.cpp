// The goal banner's sequence, the dragonfly banner, the bottom-part reveal, and the dialog
// skins.
#include "DialogTest.h"
#include <cstdlib>
#include <functional>

#include "content/art/GameArt.h"
#include "content/level/DragonflyArt.h"
#include "core/WLocalization.h"
#include "engine/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/WMain.h"
#include "ui/BannerDragonfly.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogSkin.h"

namespace dialogs_test {

TEST_F(DialogTest, TheGoalBannerLowersTheCountWhenItGoesAndATapCutsItsWait) {
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "left alone");
        // Read anew on each pass, because the banner lowers the count without having raised it.
        const int before = Dialogs()->ActiveDialogCounter;
        // Both stay at -1 until the moment is seen, so the check for at least 0 below fails if the
        // count was never seen to drop.
        double ended = -1, lowered = -1;
        const double t0 = Now();
        Dialogs()->ShowSimpleBanner(SimpleBannerType::GoalBanner, 1, [&] { ended = Now(); });
        EXPECT_EQ(Dialogs()->ActiveDialogCounter, before) << "the banner does not raise the count";
        // By 0.6 s the banner is open but its wait is not over, so the tap has something to cut
        // short.
        host().AdvanceSeconds(0.6);
        EXPECT_TRUE(Dialogs()->HiderWindow->activeSelf());
        if (tap) {
            engine::GameObject* top = engine::GameObject::Find("SimpleBanner/TopSection");
            ASSERT_NE(top, nullptr);
            // The whole top section is the button, so a tap on the banner itself is what ends the
            // wait.
            top->GetComponent<engine::ui::Button>()->Press();
        }
        const double tapped = Now();
        ASSERT_TRUE(host().RunUntil(
            [&] {
                // Looked at as the frames run, and only the first sighting is kept; later frames
                // must not move the time.
                if (lowered < 0 && Dialogs()->ActiveDialogCounter == before - 1) lowered = Now();
                return ended >= 0;
            },
            60 * 8));
        EXPECT_GE(lowered, 0.0);
        EXPECT_NEAR(ended - lowered, 0.3, 0.05) << "the end action comes 0.3 s after the count";
        // After a tap 0.8 + 0.9 = 1.7 s remain, so the tapped banner ends about 2.3 s after it
        // opened. Left alone it takes 0.5 + 0.5 + 1.7 + 0.8 + 0.9 = 4.4 s.
        if (tap) EXPECT_NEAR(ended - tapped, 0.8 + 0.9, 0.1) << "the hide starts at the tap";
        else EXPECT_NEAR(ended - t0, 0.5 + 0.5 + 1.7 + 0.8 + 0.9, 0.15);
        EXPECT_FALSE(Dialogs()->HiderWindow->activeSelf());
    }
}

TEST_F(DialogTest, TheDragonflyFliesInHoversAndLeavesAsTheBannerEnds) {
    // Set up before the banner opens, so that its title and the expected text come from the same
    // language.
    WLocalization::InitLanguage();
    Dialogs()->ShowDragonflyLevelCleared();
    host().RunFrame();
    EXPECT_EQ(TextOf("DragonflyLevelClearedDialog/TopSection/TitleText"), WLocalization::Get("DragonflyLevelCleared"));
    engine::GameObject* fly = engine::GameObject::Find("DragonflyLevelClearedDialog/TopSection/DragonflyAnimation");
    ASSERT_NE(fly, nullptr);
    auto* player = fly->GetComponent<engine::SkeletonPlayer>();
    ASSERT_NE(player, nullptr);
    // One frame after opening the entrance is playing; the later checks at about 1.2, 1.8 and 2.1
    // s catch the hover twice and then the departure.
    EXPECT_EQ(player->CurrentAnimationName(), BannerDragonfly::kEnter);
    host().AdvanceSeconds(1.2);
    EXPECT_EQ(player->CurrentAnimationName(), BannerDragonfly::kIdle);
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(player->CurrentAnimationName(), BannerDragonfly::kIdle) << "it hovers while the title stands";
    host().AdvanceSeconds(0.3);  // the countdown of 2 s is over
    EXPECT_EQ(player->CurrentAnimationName(), BannerDragonfly::kLeave);
    // The dragonfly banner uses the same flag as the time-is-up banner, so the flag going down
    // tells that it is over.
    ASSERT_TRUE(host().RunUntil([] { return !WMain::PopupTimeIsUpShown; }, 60 * 3));
    // Cleared by the test itself, so the next banner does not open with the game still marked as
    // paused.
    WMain::isGamePaused = false;
    // The time-is-up banner has its own title and no dragonfly.
    Dialogs()->ShowTimeIsUpDialog();
    host().RunFrame();
    EXPECT_EQ(TextOf("TimeIsUpDialog/TopSection/TitleText"), WLocalization::Get("TimeIsUp"));
    // The lookup goes by the full path, so a dragonfly left under the other banner would not be
    // found here.
    EXPECT_EQ(engine::GameObject::Find("TimeIsUpDialog/TopSection/DragonflyAnimation"), nullptr);
    ASSERT_TRUE(host().RunUntil([] { return !WMain::PopupTimeIsUpShown; }, 60 * 4));
    WMain::isGamePaused = false;
}

// The banners in both orientations: their picture stretches across a landscape screen while
// the section that holds their texts keeps its shape.
class BannerOrientation : public DialogTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is true for portrait, 720 x 1280, and false for landscape, 1280 x 720. The
    // other settings are those of the base fixture.
    engine::EngineConfig Config() override {
        engine::EngineConfig c = DialogTest::Config();
        c.width = GetParam() ? 720 : 1280;
        c.height = GetParam() ? 1280 : 720;
        return c;
    }
    void SetUp() override {
        DialogTest::SetUp();
        // The level's camera, by which the banners tell the orientation.
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        // The size is half the visible height, so the view is 12.8 units high: 100 pixels per unit
        // in portrait and 56.25 in landscape.
        go->AddComponent<engine::Camera>()->setOrthographicSize(6.4f);
    }
};

TEST_P(BannerOrientation, ThePictureWidensInLandscapeAndTheTextsKeepTheirShape) {
    const bool portrait = GetParam();
    // Pairs the name of the object that appears with the call that opens it, so one loop can check
    // all three banners.
    struct Banner {
        const char* object;
        std::function<void()> open;
    };
    const Banner banners[] = {
        {"SimpleBanner", [] { Dialogs()->ShowSimpleBanner(SimpleBannerType::GoalBanner, 3, nullptr); }},
        {"TimeIsUpDialog", [] { Dialogs()->ShowTimeIsUpDialog(); }},
        {"DragonflyLevelClearedDialog", [] { Dialogs()->ShowDragonflyLevelCleared(); }},
    };
    // Null when the variable is not set. Pictures are then not saved, but the checks run all the
    // same.
    const char* shots = std::getenv("TAMRIK_DIALOG_SHOTS");
    // The panels, the dragonfly and the texts as the game has them.
    GameArt::Register();
    // The art is registered before the first banner opens, since the loop expects each picture to
    // have a sprite.
    DragonflyArt::Register();
    WLocalization::InitLanguage();
    for (const Banner& banner : banners) {
        SCOPED_TRACE(banner.object);
        banner.open();
        host().AdvanceSeconds(0.7);
        const std::string top = std::string(banner.object) + "/TopSection";
        engine::GameObject* picture = engine::GameObject::Find(top + "/BgImage");
        ASSERT_NE(picture, nullptr);
        // Only the width follows the orientation. Exact comparison is meant: the scale has to be
        // one of these two values, not something on the way between them.
        EXPECT_EQ(picture->transform()->localScale().x, portrait ? 1.0f : 2.2f);
        EXPECT_EQ(picture->transform()->GetSiblingIndex(), 0) << "drawn behind the texts";
        EXPECT_NE(picture->GetComponent<engine::ui::Image>()->sprite(), nullptr);
        // The picture is a child of the section. If the section were widened instead, the texts in
        // it would be stretched too, so its own x and y scales must be equal, whatever their size.
        const engine::Vector3 section = engine::GameObject::Find(top)->transform()->localScale();
        EXPECT_EQ(section.x, section.y) << "the texts are not stretched";
        EXPECT_EQ(engine::GameObject::Find(top)->GetComponent<engine::ui::Image>()->color().a, 0.0f)
            << "only the picture is drawn";
        if (shots)
            engine::Graphics::SaveScreenshot(std::string(shots) + "/" + banner.object + (portrait ? "_720x1280" : "_1280x720") +
                                             ".png");
        // A banner may be destroyed or only switched off; both count as gone. Exists is asked
        // first, so the result of Find is not used for an object that is no longer there. The next
        // banner opens only after this.
        ASSERT_TRUE(host().RunUntil([&] { return !Exists(banner.object) || !engine::GameObject::Find(banner.object)->activeInHierarchy(); },
                                    60 * 6));
        WMain::isGamePaused = false;
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, BannerOrientation, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest appends this to the test's name in place of a number,
                             // and it accepts only letters, digits and underscores there.
                             return std::string(info.param ? "Portrait" : "Landscape");
                         });

TEST_F(DialogTest, ABottomPartSlidesUpAfterThePopAndTheBackKeyWaitsForIt) {
    engine::GameObject* dialog = Dialogs()->CreatePopup(
        [] {
            engine::GameObject* go = DialogPanel::Create("SlideDialog", {500, 300});
            go->AddComponent<DialogScript>();
            // Placed 900 below the centre, so the slide has a distance to cover.
            engine::ui::UiFactory::CreateRect("Bottom", go->transform(), {0, -900}, {500, 200});
            return go;
        },
        DialogManager::PopupKind::LevelFlow);
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* bottom = dialog->transform()->Find("Bottom")->gameObject();
    // Taken before the reveal is queued, because the check at the end measures the distance moved
    // and not the final place.
    const float y0 = bottom->transform()->localPosition().y;
    Dialogs()->QueuePopupReveal("slide", DialogPanel::TopSection(dialog)->gameObject(), bottom, nullptr);
    const double t0 = Now();
    // Also proves that the key was switched off at first: if it were not, this would return at
    // once and the time below would be near 0 instead of 0.77 s.
    ASSERT_TRUE(host().RunUntil([] { return !DialogManager::BackButtonDisabled; }, 120));
    EXPECT_NEAR(Now() - t0, 0.4 + 0.27 + 0.1, 0.06) << "the key works again once the bottom part has slid in";
    // Canvas pixels per world unit: 1280 / 13.653 is about 93.75, so a slide of 10 units is about
    // 937.5 pixels.
    const float units = 1280.0f / (2.0f * 6.8266664f);
    EXPECT_NEAR(bottom->transform()->localPosition().y - y0, 10.0f * units, 0.5f) << "up by 10 world units";
    EXPECT_EQ(Dialogs()->ActiveDialog(), dialog->GetComponent<DialogScript>());
}

TEST_F(DialogTest, SkinsLoadOnceAndRestyleTheDialog) {
    DialogSkinLoader& loader = Dialogs()->DialogSkinLoader;
    DialogSkin* league = loader.GetDialogSkin(SkinType::League);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(loader.GetDialogSkin(SkinType::League), league);
    // Two requests have been made by now, so a count of 1 shows that the second was answered with
    // the skin already made.
    EXPECT_EQ(loader.loads(), 1) << "the league skin is made once";
    // A value outside the known skins gives null, whereas an unknown number passed to GetSkinType
    // falls back to the default kind.
    EXPECT_EQ(loader.GetDialogSkin(static_cast<SkinType>(7)), nullptr);
    EXPECT_EQ(DialogSkinLoader::GetSkinType(123), SkinType::Default);

    engine::GameObject* go = DialogPanel::Create("SkinnedDialog", {400, 300});
    auto* setter = go->AddComponent<DialogSkinSetter>();
    engine::ui::Image* panel = DialogPanel::AddImage(go, "Panel", "", {0, 0}, {100, 100});
    engine::ui::Image* glow = DialogPanel::AddImage(go, "Glow", "", {0, 0}, {100, 100});
    // The test fills in only these two images of the setter, one for each rule it checks.
    setter->InnerPanelSmallYellow2 = panel;
    setter->GlowImage = glow;
    // The loader hands out the same object each time, so a change made here is what ChangeSkin
    // applies. A known sprite keeps the comparison below from passing with null on both sides.
    league->InnerPanelSmallYellow = engine::Sprites::White();
    setter->ChangeSkin(loader, SkinType::League);
    EXPECT_EQ(panel->sprite(), league->InnerPanelSmallYellow) << "the second small panel takes the first one's sprite";
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_EQ(glow->color(), league->GlowColor);
    // Applied to the same setter right after the league skin, so the glow has to be switched off
    // again and not merely left off.
    setter->ChangeSkin(loader, SkinType::Default);
    EXPECT_FALSE(glow->gameObject()->activeSelf()) << "the default look has no glow";
}

TEST(GoalBannerDress, TheCrownOfTheStageAlone) {
    engine::EngineConfig config;
    config.headless = true;
    // This test does not use the dialog fixture, so it makes its own engine, and does so before it
    // creates the first object.
    engine::HeadlessHost host(config);
    engine::GameObject* root = engine::GameObject::Create("Brizo");
    auto* brizo = root->AddComponent<GoalBannerBrizoScript>();
    brizo->BrizoDefaultHatGo = engine::GameObject::Create("Hat", root->transform());
    brizo->BrizoCrownGo = engine::GameObject::Create("Crown", root->transform());
    // The images fill the list in order, so index 0 belongs to stage 1 and index 2 to stage 3.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* c = engine::GameObject::Create("Crown" + std::to_string(i), root->transform());
        brizo->BrizoCrowns.emplace_back(c->AddComponent<engine::ui::Image>());
    }
    // The same script goes through the stages in turn, so each step must also switch off what the
    // one before showed. Stage 0 has the hat and no crown; stage 2 has the crown object and, of
    // the three images, only index 1.
    for (int stage = 0; stage <= 3; ++stage) {
        brizo->ArrangeBrizo(stage);
        EXPECT_EQ(brizo->BrizoDefaultHatGo->activeSelf(), stage == 0);
        EXPECT_EQ(brizo->BrizoCrownGo->activeSelf(), stage > 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(brizo->BrizoCrowns[i]->gameObject()->activeSelf(), i + 1 == stage);
    }
}

}  // namespace dialogs_test

namespace dialogs_test {

TEST_F(DialogTest, TheLoaderShowsItsSpinnerAndOnAskItsBackground) {
    engine::GameObject* spinner = Dialogs()->LoadingAnimation.get();
    engine::GameObject* back = Dialogs()->BackgroundImage.get();
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(back, nullptr);
    Dialogs()->ShowLoader(false);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(spinner->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    // Called while the spinner is already on show: the background is added without hiding the
    // loader in between.
    Dialogs()->ShowLoader(true);
    EXPECT_TRUE(back->activeSelf());
    // Takes no argument and switches both off, whichever way the loader was shown.
    Dialogs()->HideLoader();
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_FALSE(back->activeSelf());
}

}  // namespace dialogs_test
