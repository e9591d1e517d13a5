// The in-level tutorial overlays in the level scene: which page opens which overlay, the
// confirm's taught action, the boss overlay's second showing and the booster-unlocked flow.
#include <string>
#include <vector>

#include "core/WLocalization.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFactory.h"
#include "engine/Application.h"
#include "level/WGameSettings.h"
#include "level/WLevelTimer.h"
#include "level/WShooterInput.h"
#include "level_features/LevelTutorialOverlays.h"
#include "level_features/TutorialManager.h"
#include "level_features/VyxAimStepTutorial.h"
#include "level_features/VyxBoosterUnlockedTutorial.h"
#include "ui/LevelTutorialDialog.h"
#include "level_features/WVaduvor.h"
#include "level_features/hud_flow/LevelFlowTest.h"
#include "support/TextFit.h"

namespace hud_flow_test {

// Plays real levels headless and checks what a tutorial overlay does to play: it pauses the level,
// lights a spot, and its confirm carries out the taught action and lets play go on. Most tests
// open a level through the fixture, which removes the overlay the level opened for itself, then
// open one by key, press its confirm and read the shooter, the HUD and the class-wide flags. Those
// flags are shared by the whole level, so they are put back between cases and between tests.
// Objects that were destroyed are looked up again after a frame has run.
class TutorialOverlayTest : public LevelFlowTest {
protected:
    template <typename T = VyxAimStepTutorial>
    static T* Overlay() {
        // The boss and booster overlays derive from VyxAimStepTutorial, so the default type serves
        // to ask whether an overlay is still up, while a test that needs a derived member names
        // the type.
        auto all = engine::FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    static void CloseOverlays() {
        // Taking an overlay away like this skips its confirm, which would have cleared the flags,
        // so they are cleared by hand below. Callers run a frame afterwards before they go on.
        for (auto* o : engine::FindObjectsOfType<VyxAimStepTutorial>()) engine::Object::Destroy(o->gameObject());
        WHUD::isBoosterUnlockedTutorialActive = false;
        WMetaData::tutorialON = false;
        WMain::isGamePaused = false;
    }
    // The tests below open the overlays by hand: the one the level's own page opened as the
    // balls came in is taken away first.
    void OpenLevel(int level) {
        LevelFlowTest::OpenLevel(level);
        // The wait is limited to levels that open an overlay by themselves; on another level
        // nothing would come and the wait would fail after its 300 frames.
        if (WGameSettings::tutorialLevels.count(level)) {
            ASSERT_TRUE(host().RunUntil([] { return !Hud()->overlays.overlaysOpened.empty(); }, 300));
            host().RunFrame();
        }
        CloseOverlays();
        // The list is a record of openings and keeps its entries when an overlay is destroyed, so
        // it is emptied for the tests to count from zero.
        Hud()->overlays.overlaysOpened.clear();
        host().RunFrame();
    }
    // Level 1 with its aim lesson's overlay opened by hand.
    void OpenAimLesson() {
        // A failed ASSERT inside OpenLevel returns from that function alone. The wrapper passes
        // the stop on, so the overlay is not asked for in a level that never opened.
        ASSERT_NO_FATAL_FAILURE(OpenLevel(1));
        ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_aim"));
        host().RunFrames(3);
    }
    static engine::Rect Spot(VyxAimStepTutorial* overlay) {
        return overlay->FlashlightSpot->GetComponent<engine::ui::RawImage>()->uvRect();
    }
    // Where on the screen (pixels, origin bottom-left) the dark layer's hole, the middle of
    // its texture, falls.
    static engine::Vector2 SpotCentre(engine::Rect uv) {
        // A screen point at share s of the width shows the texture at uv.x + s * uv.width; this
        // solves for the s that shows 0.5. With the aim lesson's y of -0.96 and height of 1.8, s
        // is 1.46 / 1.8, about 0.81, so the hole lies 81% of the way up the screen.
        return {(0.5f - uv.x) / uv.width * float(engine::Screen::width()),
                (0.5f - uv.y) / uv.height * float(engine::Screen::height())};
    }
    // Where the boss stands, or lands when on its way, on the screen (pixels, origin bottom-left).
    static engine::Vector2 BossOnScreen() {
        WVaduvor* boss = WVaduvor::Instance();
        engine::Camera* cam = engine::Camera::main();
        // A point off the screen marks a missing boss or camera; ExpectOverBoss turns the negative
        // x into a failure with its own message.
        if (!boss || !boss->VaduvorCharactedInGame || !cam) return {-1, -1};
        const engine::Vector3 s = cam->WorldToScreenPoint(VyxShootVaduvorTutorial::WhereTheBossStands(*boss));
        return {s.x, s.y};
    }
    // The boss overlay's lit hole and its confirm lie on the boss.
    static void ExpectOverBoss(VyxShootVaduvorTutorial* overlay, engine::Vector2 boss) {
        ASSERT_GE(boss.x, 0.0f) << "the level has a boss on the screen";
        const engine::Vector2 spot = SpotCentre(Spot(overlay));
        EXPECT_NEAR(spot.x, boss.x, 1.0f);
        EXPECT_NEAR(spot.y, boss.y, 1.0f);
        // The hole and the button are placed by different means, a texture rectangle and a UI
        // transform, so each is compared with the boss on its own.
        const auto confirm = engine::ui::UiDriver::ScreenPointOf(overlay->ConfirmButton->gameObject());
        ASSERT_TRUE(confirm.has_value());
        EXPECT_NEAR(confirm->x, boss.x, 1.0f);
        EXPECT_NEAR(confirm->y, boss.y, 1.0f);
    }
    // The overlay lights booster button `k` (0-based) and is pressed there.
    void ExpectSpotOnBooster(VyxBoosterUnlockedTutorial* overlay, size_t k) {
        // Stops before the index below could run past the buttons. The messages count from 1, so k
        // = 1 is reported as booster 2.
        ASSERT_GT(Hud()->BoosterBtns.size(), k);
        const auto button = engine::ui::UiDriver::ScreenPointOf(Hud()->BoosterBtns[k]->gameObject());
        ASSERT_TRUE(button.has_value());
        const engine::Vector2 spot = SpotCentre(Spot(overlay));
        EXPECT_NEAR(spot.x, button->x, 1.0f) << "booster " << k + 1;
        EXPECT_NEAR(spot.y, button->y, 1.0f) << "booster " << k + 1;
        // The hint's ring swells over the booster too.
        const engine::Vector3 ring = overlay->BoosterUnlockedAnimationRoot->transform()->position();
        // The ring is compared in world units, hence the tolerance of a thousandth instead of the
        // one pixel used for the spot.
        const engine::Vector3 at = Hud()->BoosterBtns[k]->transform()->position();
        EXPECT_NEAR(ring.x, at.x, 1e-3f);
        EXPECT_NEAR(ring.y, at.y, 1e-3f);
    }
};

TEST_F(TutorialOverlayTest, TheLevelsFirstPageOpensItsOverlayOnlyWhereAndWhenItTeaches) {
    OpenLevel(1);
    WShooter* shooter = WShooter::instance();
    struct Case {
        const char* what;
        int level;
        const char* key;
        int shots;
        LevelProgressType progress;
        const char* opened;  // none: nothing opens
    };
    // The rows pair up the conditions: one shot closes the aim lesson but five leave the colour
    // bomb open; the same key on level 31 opens nothing in a league stage; and of level 9's two
    // pages the first alone opens an overlay.
    const Case cases[] = {
        {"aiming before the first shot", 1, "tutorial_aim", 0, LevelProgressType::Default, "Aim"},
        {"aiming after a shot", 1, "tutorial_aim", 1, LevelProgressType::Default, nullptr},
        {"colour bomb after shots", 31, "tutorial_colorbomb", 5, LevelProgressType::Default, "ColorBomb"},
        {"a league stage", 31, "tutorial_colorbomb", 0, LevelProgressType::League, nullptr},
        {"the level's second page", 9, "tutorial_thunderbolt2", 0, LevelProgressType::Default, nullptr},
        {"the first page of level 9", 9, "tutorial_thunderbolt1", 3, LevelProgressType::Default, "BoosterUnlocked"},
        {"a level without a tutorial", 4, "tutorial_aim", 0, LevelProgressType::Default, nullptr},
        {"the boss before the first shot", 20, "tutorial_gap", 0, LevelProgressType::Default, "ShootVaduvor"},
        {"moving the shooter", 83, "tutorial_shooterswap", 2, LevelProgressType::Default, "ShooterTranslate"},
    };
    for (const Case& c : cases) {
        // The scene stays that of level 1 for all rows. The choice of overlay is steered through
        // the level number, the progress type and the shot count, so no row has to load its own
        // level.
        WMetaData::currentLevel = c.level;
        WMetaData::levelProgressType = c.progress;
        shooter->ballsShooted = c.shots;
        Hud()->overlays.overlaysOpened.clear();
        // The return value and the record of openings are checked separately, so a call that
        // reports success without opening its overlay fails too.
        const bool opened = LevelTutorialOverlays::ShowAditionalTutorialStep(c.key);
        EXPECT_EQ(opened, c.opened != nullptr) << c.what;
        if (c.opened) {
            EXPECT_EQ(Hud()->overlays.overlaysOpened, std::vector<std::string>{c.opened}) << c.what;
            EXPECT_TRUE(WHUD::isBoosterUnlockedTutorialActive && WMetaData::tutorialON) << c.what;
        } else {
            EXPECT_TRUE(Hud()->overlays.overlaysOpened.empty()) << c.what;
        }
        // Without this an overlay and its flags would carry over into the next row, whose checks
        // would then see two lessons at once.
        CloseOverlays();
        host().RunFrame();
    }
}

TEST_F(TutorialOverlayTest, TheAimOverlayStopsTheLevelAndItsConfirmShootsWhereThePlayerPressed) {
    ASSERT_NO_FATAL_FAILURE(OpenAimLesson());
    WShooter* shooter = WShooter::instance();
    VyxAimStepTutorial* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(WMain::isGamePaused);
    const engine::Rect spot = Spot(overlay);
    EXPECT_FLOAT_EQ(spot.x, 0.21f);
    EXPECT_FLOAT_EQ(spot.y, -0.96f);
    EXPECT_FLOAT_EQ(spot.height, 1.8f);
    EXPECT_FALSE(shooter->CanShoot() && !WMain::isGamePaused) << "no play under the overlay";

    // Press runs the confirm directly, without a pointer, so this covers the action alone; the tap
    // test below covers the way through the input.
    overlay->ConfirmButton->Press();
    EXPECT_EQ(shooter->ballsShooted, 1) << "the confirm shoots";
    EXPECT_FALSE(WHUD::isBoosterUnlockedTutorialActive);
    EXPECT_FALSE(WMetaData::tutorialON);
    EXPECT_NE(shooter->currentBallToShoot.get(), nullptr) << "the next ball is loaded";
    // The flags are already down right after the press, while the overlay object and the pause are
    // checked once a frame has passed.
    host().RunFrame();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(WMain::isGamePaused);
}

// A player's tap on the lesson's OK, through the real input path: the OK stands below the
// shooter, clear of it and on the screen, and the tap shoots the lesson's one ball; its
// release over the field fires no second one.
TEST_F(TutorialOverlayTest, ATapOnTheAimLessonsOkBelowTheShooterShootsOnceAndNoMore) {
    ASSERT_NO_FATAL_FAILURE(OpenAimLesson());
    WShooter* shooter = WShooter::instance();
    VyxAimStepTutorial* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    const auto ok = engine::ui::UiDriver::ScreenPointOf(overlay->ConfirmButton->gameObject());
    ASSERT_TRUE(ok.has_value());
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(shooter->transform()->position());
    // A point 0.9 units above the shooter's centre, projected to pixels, gives the shooter's reach
    // on this screen. The button's top must lie at least that far below the centre: a centre at
    // 300 and a rim at 350 would need a top under 250.
    const engine::Vector3 rim = engine::Camera::main()->WorldToScreenPoint(shooter->transform()->position() +
                                                                         engine::Vector3{0, 0.9f, 0});
    const testing_support::ScreenBox box = testing_support::RectOnScreen(overlay->ConfirmButton->gameObject());
    EXPECT_NEAR(ok->x, at.x, 1.0f) << "the OK stands under the shooter";
    EXPECT_LT(box.top(), at.y - (rim.y - at.y)) << "the OK covers the shooter";
    EXPECT_GT(box.y, 0.0f) << "the OK leaves the screen";

    engine::ui::UiDriver(host()).ClickAt(*ok);
    // Gives the release time to reach the field's input, where a second shot would show up in the
    // count.
    host().RunFrames(3);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(shooter->ballsShooted, 1) << "the tap on the OK shot more than the lesson's ball";
    EXPECT_FALSE(WMain::isGamePaused);
}

TEST_F(TutorialOverlayTest, AConfirmWhileTheShooterCannotShootResumesWithoutAShotOrANewBall) {
    OpenLevel(1);
    WShooter* shooter = WShooter::instance();
    ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_aim"));
    host().RunFrame();
    // Makes the shooter refuse shots while the overlay is up, so the confirm has to close the
    // lesson without its action.
    shooter->DisableShooterForASecond();
    // The same pointer afterwards shows that no new ball was loaded; comparing colours could miss
    // a change to a ball of the same colour.
    WBall* loaded = shooter->currentBallToShoot.get();
    Overlay()->ConfirmButton->Press();
    EXPECT_EQ(shooter->ballsShooted, 0);
    EXPECT_EQ(shooter->currentBallToShoot.get(), loaded);
    host().RunFrame();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(WMain::isGamePaused);
    EXPECT_FALSE(WMetaData::tutorialON);
}

TEST_F(TutorialOverlayTest, TheSwitchOverlaysConfirmSwapsTheShootersBallsWithoutAShot) {
    OpenLevel(2);
    WShooter* shooter = WShooter::instance();
    ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_switch"));
    host().RunFrame();
    EXPECT_FLOAT_EQ(Spot(Overlay()).x, 0.19f);
    // The two balls are given different colours by hand, since a swap of two equal ones could not
    // be seen.
    shooter->nextBallToShoot->type = WBallType::blue;
    shooter->currentBallToShoot->type = WBallType::red;
    Overlay()->ConfirmButton->Press();
    // The balls change places partway through the swap, not at the press. The extra 0.05 s is two
    // and a half of the fixture's 0.02 s frames.
    host().AdvanceSeconds(WShooterInput::kSwapMoment + 0.05);
    EXPECT_EQ(shooter->currentBallToShoot->type, WBallType::blue);
    EXPECT_EQ(shooter->nextBallToShoot->type, WBallType::red);
    EXPECT_EQ(shooter->ballsShooted, 0);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(TutorialOverlayTest, TheBossOverlayCountsOnePressAndShowsAgainAfterTheFirstShot) {
    OpenLevel(20);
    // A chain too short when the level opens is rushed forward first, and no shot leaves then.
    ASSERT_TRUE(RunUntil(
        [] { return !Main()->IsInSpeedUpMode() && !Main()->SpeedUpModeCondition() && WShooter::instance()->CanShoot(); },
        3000));
    WShooter* shooter = WShooter::instance();
    ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_gap"));
    host().RunFrame();
    auto* first = Overlay<VyxShootVaduvorTutorial>();
    ASSERT_NE(first, nullptr);
    // The lesson lights the boss where this level stands it, and its confirm lies over the
    // boss: the player taps the boss, and the lesson's shot is aimed there.
    const engine::Vector2 boss = BossOnScreen();
    // Read before the tap, so the overlay is held against the place where the boss stands while
    // the lesson is still up.
    ExpectOverBoss(first, boss);
    // The point is kept because the confirm is gone after the first tap; the second tap then lands
    // on the same spot with no overlay there.
    const auto press = engine::ui::UiDriver::ScreenPointOf(first->ConfirmButton->gameObject());
    ASSERT_TRUE(press.has_value());
    engine::ui::UiDriver(host()).ClickAt(*press);
    EXPECT_EQ(Overlay(), nullptr);
    engine::ui::UiDriver(host()).ClickAt(*press);
    EXPECT_EQ(shooter->ballsShooted, 1) << "a second tap there while the shooter rests does nothing";
    EXPECT_FALSE(shooter->CanShoot()) << "the shooter rests";
    // The two waits lie on either side of the 0.45 s: after 0.4 s the list must still hold one
    // opening, after 0.1 s more it must hold two.
    host().AdvanceSeconds(0.4);
    EXPECT_EQ(Hud()->overlays.overlaysOpened.size(), 1u);
    host().AdvanceSeconds(0.1);
    ASSERT_EQ(Hud()->overlays.overlaysOpened.size(), 2u) << "0.45 s after the first confirmed shot";
    host().RunFrame();
    auto* second = Overlay<VyxShootVaduvorTutorial>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WVaduvor::vaduvorHitCounter, 1) << "the lesson's shot hit the boss";
    // The boss's place is read anew instead of reusing the first one, so the check does not depend
    // on the boss standing still after the hit.
    ExpectOverBoss(second, BossOnScreen());
    // The first shot already hit the boss: the second confirm does not shoot.
    second->ConfirmButtonClicked();
    // The hit took the count from 1 back to 0, so 0 here means the second confirm fired nothing; a
    // shot would have made it 1.
    EXPECT_EQ(shooter->ballsShooted, 0) << "a hit starts the count of shots again";
    EXPECT_FALSE(WMain::isGamePaused);
    // More than twice the 0.45 s delay, long enough for a third showing to turn up if the second
    // confirm had started one.
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Hud()->overlays.overlaysOpened.size(), 2u) << "shown twice at most";
}

TEST_F(TutorialOverlayTest, TheBoosterOverlayPressesTheFirstBoosterDueThenOpensTheSecondPage) {
    OpenLevel(19);
    // Loading the level raises this flag. The overlay relies on it to choose the booster, so it is
    // checked before the overlay opens.
    EXPECT_TRUE(WHUD::booster2FirstUse) << "level 19 unlocks booster 2";
    ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_shockwave1"));
    host().RunFrame();
    auto* overlay = Overlay<VyxBoosterUnlockedTutorial>();
    ASSERT_NE(overlay, nullptr);
    // Index 1 is booster 2, the one whose first use is due on this level.
    ExpectSpotOnBooster(overlay, 1);
    EXPECT_EQ(overlay->ConfirmButton->transform()->position(), Hud()->BoosterBtns[1]->transform()->position());
    // The player taps the lit booster: the press lands on the overlay's confirm.
    const auto booster = engine::ui::UiDriver::ScreenPointOf(Hud()->BoosterBtns[1]->gameObject());
    ASSERT_TRUE(booster.has_value());
    engine::ui::UiDriver(host()).ClickAt(*booster);
    EXPECT_FALSE(WHUD::booster2FirstUse);
    EXPECT_TRUE(Main()->TimerInstance()->SpecialBlock) << "booster 2 is armed as by the player";
    // The dialog's name is made of a fixed prefix and the page key, so this proves that the second
    // page was opened, and opened once.
    EXPECT_EQ(Dialogs()->CountOf("LevelTutorial:tutorial_shockwave2"), 1);
    EXPECT_FALSE(WMetaData::tutorialON);
    EXPECT_FALSE(WHUD::isBoosterUnlockedTutorialActive);
    host().RunFrame();
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(TutorialOverlayTest, ABoosterLeftUntaughtOnAnEarlierLevelComesFirst) {
    OpenLevel(19);
    // Level 9 was left before its overlay was confirmed.
    WHUD::booster1FirstUse = true;
    // Both first-use flags are up now. The key belongs to booster 2's lesson, yet the overlay must
    // light index 0, because the lowest booster still due goes first.
    ASSERT_TRUE(LevelTutorialOverlays::ShowAditionalTutorialStep("tutorial_shockwave1"));
    host().RunFrame();
    auto* overlay = Overlay<VyxBoosterUnlockedTutorial>();
    ASSERT_NE(overlay, nullptr);
    ExpectSpotOnBooster(overlay, 0);
    overlay->ConfirmButtonClicked();
    EXPECT_FALSE(WHUD::booster1FirstUse);
    // One confirm settles one booster. Clearing both flags here would lose booster 2's lesson.
    EXPECT_TRUE(WHUD::booster2FirstUse) << "booster 2 is still to be taught";
    EXPECT_FALSE(WMain::isGamePaused);
}

// The lit hole over a booster: round, on the point, and the texture rectangle inside the
// texture (a rectangle past its edges smears the hole across the screen) wherever the point
// lies, upright or landscape.
TEST(BoosterSpotTest, TheHoleFallsOnThePointRoundWithTheRectangleInsideTheTexture) {
    struct Screen {
        float w, h;
    };
    // The hole's radius as a share of the texture, about 0.037. On a screen 1280 high, a rectangle
    // of height 0.5 gives a radius of 0.037 * 1280 / 0.5, which is 95 px.
    const float share = 19.0f / 512.0f;
    for (Screen screen : {Screen{720, 1280}, Screen{1280, 720}, Screen{360, 640}, Screen{768, 1024}}) {
        // The corners are the hardest points: with the hole's middle at 0.5 of the texture, a
        // corner leaves just half the texture on the side that has to cover the whole screen.
        for (engine::Vector2 p : {engine::Vector2{0, 0}, engine::Vector2{screen.w, screen.h}, engine::Vector2{screen.w * 0.5f, 95},
                                  engine::Vector2{screen.w, 0}, engine::Vector2{0, screen.h}}) {
            const engine::Rect uv = VyxBoosterUnlockedTutorial::SpotOver(p, screen.w, screen.h, share);
            const std::string where = std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)) + " at " +
                                      std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
            // The small margins on the four edges allow for float rounding alone; a rectangle
            // truly past an edge would exceed them.
            EXPECT_GE(uv.x, -1e-5f) << where;
            EXPECT_GE(uv.y, -1e-5f) << where;
            EXPECT_LE(uv.x + uv.width, 1.0f + 1e-5f) << where;
            EXPECT_LE(uv.y + uv.height, 1.0f + 1e-5f) << where;
            // The same conversion as SpotCentre, written with the case's own screen size because
            // no engine screen is set up in this test.
            EXPECT_NEAR((0.5f - uv.x) / uv.width * screen.w, p.x, 0.01f) << where;
            EXPECT_NEAR((0.5f - uv.y) / uv.height * screen.h, p.y, 0.01f) << where;
            // The texture advances by the same amount per pixel on both axes. Different steps
            // would stretch the hole into an ellipse.
            EXPECT_NEAR(uv.width / screen.w, uv.height / screen.h, 1e-7f) << where << ": the hole is not round";
            // About a booster's size: a radius of 95 px on the upright reference screen.
            const float radius = share / (uv.height / screen.h);
            // A lower bound, since the hole may grow to keep the rectangle inside. At a corner of
            // 1280x720 the width can be 0.5 at most, so the height is at most 0.28 and the radius
            // at least 95 px, where 53.4 would be enough.
            EXPECT_GE(radius, 95.0f / 1280.0f * screen.h - 0.01f) << where;
        }
    }
}

}  // namespace hud_flow_test

namespace hud_flow_test {

TEST_F(TutorialOverlayTest, TheTwoStepOverlayTakesOnePressAndRestsTheShooterAfterItsShot) {
    OpenLevel(1);
    WShooter* shooter = WShooter::instance();
    // Opened as the display opens an overlay.
    WHUD::isBoosterUnlockedTutorialActive = true;
    // Built by hand under the HUD, since this overlay is not opened through a page key here. Its
    // position, depth and scale are read after a frame, once the component has started.
    auto* rt = engine::ui::UiFactory::CreateRect("DoubleStep", Hud()->transform());
    auto* overlay = rt->gameObject()->AddComponent<VyxDoubleStepTutorial>();
    host().RunFrame();
    EXPECT_TRUE(WMain::isGamePaused);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{-83, -187}));
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().z, -9.0f);
    EXPECT_EQ(rt->transform()->localScale(), (engine::Vector3{0.7f, 0.7f, 1}));
    overlay->ConfirmButtonClicked();
    // The second call comes before a frame has run, while the object may still be there, so the
    // overlay itself has to ignore it; the count of 1 proves that it did.
    overlay->ConfirmButtonClicked();
    EXPECT_EQ(shooter->ballsShooted, 1);
    EXPECT_TRUE(shooter->tutorialAcitve) << "the shooter rests";
    // Just past the half second of rest, with 0.05 s to spare for the frame step.
    host().AdvanceSeconds(0.55);
    EXPECT_FALSE(shooter->tutorialAcitve) << "for half a second";
}

}  // namespace hud_flow_test

namespace hud_flow_test {

TEST_F(TutorialOverlayTest, TheLevelSceneCarriesATutorialManagerWhoseLocksChangeNothing) {
    OpenLevel(1);
    auto* manager = engine::FindObjectOfType<TutorialManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->TutorialBg);
    EXPECT_FALSE(manager->TutorialBg->activeSelf()) << "hidden until a tutorial darkens the screen";
    // As in the manager's own test without a map, the lock has nothing to act on and is not
    // counted, which the 0 at the end confirms.
    manager->HardDisableButtons();
    EXPECT_FALSE(manager->ButtonsLocked());
    // Both the callback and the last argument may be null; the hole is still made and the
    // background still comes up.
    ASSERT_NE(manager->HighlightObject({0, 0, 0}, nullptr, 1, 1, nullptr), nullptr);
    EXPECT_TRUE(manager->TutorialBg->activeSelf());
    manager->StopAnimations(true);
    // The background is hidden and its masks are removed when the fade is over, so the checks wait
    // for it.
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(manager->TutorialBg->activeSelf());
    EXPECT_EQ(manager->TutorialBg->transform()->childCount(), 0);
    EXPECT_EQ(manager->hardLockCount, 0);
}

}  // namespace hud_flow_test

namespace hud_flow_test {

TEST_F(TutorialOverlayTest, ATutorialLevelsPageOpensAsTheBallsComeInAndLeavesItsOverlayUp) {
    struct Case {
        int level;
        const char* page;    // none: the level has no page
        const char* opened;  // the overlay the page leaves up
    };
    const Case cases[] = {
        {1, "tutorial_aim", "Aim"},
        {2, "tutorial_switch", "Switch"},
        {4, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The base version is called on purpose: the fixture's own OpenLevel would close the very
        // overlay this test looks for.
        LevelFlowTest::OpenLevel(c.level);
        // Long enough for the page to open, fade out and hand over to its overlay.
        host().AdvanceSeconds(1.0);
        if (!c.page) {
            EXPECT_TRUE(Hud()->overlays.overlaysOpened.empty());
            EXPECT_EQ(engine::FindObjectOfType<LevelTutorialDialog>(), nullptr);
            EXPECT_FALSE(WMain::isGamePaused);
            // Leaves the loop body before the reset at its end, so this row stands last in the
            // table.
            continue;
        }
        EXPECT_EQ(Dialogs()->CountOf(std::string("LevelTutorial:") + c.page), 1);
        EXPECT_EQ(Hud()->overlays.overlaysOpened, std::vector<std::string>{c.opened});
        EXPECT_FALSE(LevelTutorialDialog::IsOpen) << "the page has faded out";
        EXPECT_EQ(engine::FindObjectOfType<LevelTutorialDialog>(), nullptr);
        VyxAimStepTutorial* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(WMain::isGamePaused) << "play waits for the overlay's confirm";
        EXPECT_FALSE(WShooter::instance()->tutorialAcitve) << "the page gave the shooter back";
        overlay->ConfirmButton->Press();
        host().RunFrame();
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(WMain::isGamePaused);
        // The next row loads a new level in the same test, so the class-wide values go back to
        // their start first and the scenes are registered after that, in the order SetUp uses.
        Reset();
        HeadlessLevel::RegisterScenes();
    }
}

TEST_F(TutorialOverlayTest, ThePageShowsItsTextAndHoldsTheShooterUntilItCloses) {
    // Level 4 has no page of its own, so the one built by hand below is alone on the screen.
    LevelFlowTest::OpenLevel(4);
    WMetaData::currentLevel = 31;  // a page whose overlay is not limited to the first shot
    LevelTutorialDialog* page = LevelTutorialDialog::Create();
    bool closed = false;
    // Added before the page is arranged, so the handler is in place by the time the fade can end.
    page->AddOnCloseEvent([&closed] { closed = true; });
    // The key is not level 31's first page, which is the colour bomb's, so the page must close
    // without leaving an overlay behind.
    page->ArrangePopup(Dialogs(), nullptr, "tutorial_chakra1");
    EXPECT_TRUE(LevelTutorialDialog::IsOpen);
    EXPECT_EQ(page->description->text(), WLocalization::Get("tutorial_chakra1"));
    EXPECT_FLOAT_EQ(page->description->transform()->localPosition().y, 450.0f) << "the chakra's text sits higher";
    EXPECT_TRUE(Hud()->overlays.overlaysOpened.empty()) << "not the level's first page";
    // Half the fade leaves the page open; the full length added after it makes one and a half,
    // safely past the end.
    host().AdvanceSeconds(LevelTutorialDialog::kFadeOutSeconds / 2);
    EXPECT_TRUE(LevelTutorialDialog::IsOpen) << "while it fades";
    EXPECT_FALSE(closed);
    host().AdvanceSeconds(LevelTutorialDialog::kFadeOutSeconds);
    EXPECT_FALSE(LevelTutorialDialog::IsOpen);
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::FindObjectOfType<LevelTutorialDialog>(), nullptr);
    // With no overlay to take over, play must go on as soon as the page is gone.
    EXPECT_FALSE(WMain::isGamePaused);
}

}  // namespace hud_flow_test
