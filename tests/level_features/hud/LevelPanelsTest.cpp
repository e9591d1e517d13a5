// The level scene's dimming panel and score holder.
#include "HudTest.h"

#include "content/level/LevelPanels.h"

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level_features/BlackPanel.h"
#include "level_features/ScoreManager.h"

namespace hud_test {
namespace {

// Checks the panel that dims the level and catches touches, and the holder that keeps a score for
// the scene. The fixture builds a camera and a panel by hand, wiring the renderer and the collider
// into the panel before the first frame runs. Tests then show or hide the panel and let frames
// pass: the collider switches within the call, while a normal fade moves the alpha between 0 and
// 0.8 over time. The tests on the plain HudTest fixture cover the holder alone and the panel as
// LevelPanels adds it to the scene.
class DimmingPanel : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->setTag("MainCamera");
        camera->setOrthographicSize(5.0f);
        camera->setAspect(0.75f);
        engine::GameObject* go = engine::GameObject::Create("BlackPanel");
        window = go->AddComponent<engine::SpriteRenderer>();
        collider = go->AddComponent<engine::BoxCollider2D>();
        // Both start off, so finding them on later shows that ShowPanel did it.
        window->setEnabled(false);
        collider->setEnabled(false);
        panel = go->AddComponent<BlackPanel>();
        panel->CurrentBlackwindow = window;
        panel->CurrentCollider = collider;
        host().RunFrame();
    }
    float Alpha() const { return window->color().a; }

    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* window = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    BlackPanel* panel = nullptr;
};

TEST_F(DimmingPanel, CoversTheCamerasViewAndIsTheScenesPanelWhileItLives) {
    EXPECT_EQ(BlackPanel::Instance(), panel);
    const engine::Vector3 scale = window->transform()->localScale();
    // An orthographic size of 5 is half the view's height, so the view is 10 high and 10 * 0.75 =
    // 7.5 wide.
    EXPECT_FLOAT_EQ(scale.x, 7.5f);
    EXPECT_FLOAT_EQ(scale.y, 10.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    engine::Object::Destroy(panel->gameObject());
    host().RunFrame();
    EXPECT_EQ(BlackPanel::Instance(), nullptr);
}

TEST_F(DimmingPanel, ShowingCatchesTouchesAndFadesInHidingFadesOutAndStopsDrawing) {
    // Leaves an alpha of 0.5 behind, so the 0 read after ShowPanel can only come from the show
    // resetting it.
    window->setColor({0.0f, 0.0f, 0.0f, 0.5f});
    panel->ShowPanel();
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(window->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "a fresh show starts from transparent";
    Wait(0.16);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.8f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    EXPECT_FALSE(panel->IsFading());

    panel->HidePanel();
    // Touches pass through again at once, but the renderer has to stay on until the fade ends, or
    // the panel would vanish in one frame.
    EXPECT_FALSE(collider->enabled());
    Wait(0.2);
    EXPECT_TRUE(window->enabled()) << "still fading";
    Wait(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(window->enabled());
    EXPECT_FALSE(panel->IsFading());
}

TEST_F(DimmingPanel, ShowingDuringAHideFadesInFromWhereTheHideStopped) {
    panel->ShowPanel();
    Wait(0.5);
    panel->HidePanel();
    Wait(0.16);
    // Read in the middle of the fade. The two bounds make sure that the hide has moved and has not
    // ended; otherwise the test would say nothing about resuming.
    const float stopped = Alpha();
    ASSERT_GT(stopped, 0.05f);
    ASSERT_LT(stopped, 0.75f);
    panel->ShowPanel();
    EXPECT_FLOAT_EQ(Alpha(), stopped) << "no jump to transparent";
    host().RunFrame();
    EXPECT_GT(Alpha(), stopped);
    Wait(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    EXPECT_TRUE(window->enabled()) << "the stopped hide no longer switches the panel off";
    EXPECT_TRUE(collider->enabled());
}

TEST_F(DimmingPanel, AFastHideIsTransparentAtOnceAndStopsAFadeIn) {
    panel->ShowPanel();
    Wait(0.1);
    panel->HidePanelFast();
    EXPECT_FALSE(collider->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Long enough for a fade in that was still running to have reached 0.8.
    Wait(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the fade in is stopped";
    EXPECT_TRUE(window->enabled()) << "the renderer stays on";
}

TEST_F(HudTest, TheScoreHolderRaisesItsScoreAndWithoutOneTheScoreIsMinusOne) {
    // -1 means that no holder exists, which keeps that case apart from the 0 of a fresh holder.
    // Raises add up and may be negative: 120 - 20 = 100.
    EXPECT_EQ(ScoreManager::Score(), -1);
    ScoreManager::RaiseSudden(50);  // no holder: nothing happens
    auto* holder = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance(), holder);
    EXPECT_EQ(ScoreManager::Score(), 0);
    ScoreManager::RaiseSudden(120);
    ScoreManager::RaiseSudden(-20);
    EXPECT_EQ(holder->CurrentScore, 100);
    EXPECT_EQ(ScoreManager::Score(), 100);
    engine::Object::Destroy(holder->gameObject());
    host().RunFrame();
    EXPECT_EQ(ScoreManager::Score(), -1);
}

TEST_F(HudTest, TheLevelScenesPanelStartsHiddenAndLetsTouchesThroughUntilShown) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->gameObject()->setTag("MainCamera");
    // Size 6 and aspect 0.5 give a view 6 wide and 12 high, so the touch point (2.9, 5.9) used
    // below lies just inside the corner at (3, 6).
    camera->setOrthographicSize(6.0f);
    camera->setAspect(0.5f);
    BlackPanel* panel = LevelPanels::AddToLevelScene();
    host().RunFrame();
    ASSERT_EQ(BlackPanel::Instance(), panel);
    // AddToLevelScene brings the score holder along with the panel, and it starts at 0.
    ASSERT_TRUE(ScoreManager::Instance());
    EXPECT_EQ(ScoreManager::Score(), 0);
    engine::SpriteRenderer* sheet = panel->CurrentBlackwindow.get();
    engine::BoxCollider2D* collider = panel->CurrentCollider.get();
    EXPECT_FALSE(sheet->enabled());
    EXPECT_FALSE(collider->enabled());
    // Drawn over the whole view once shown.
    EXPECT_FLOAT_EQ(sheet->WorldBounds().width, 6.0f);
    EXPECT_FLOAT_EQ(sheet->WorldBounds().height, 12.0f);
    panel->ShowPanel();
    Wait(0.5);
    EXPECT_TRUE(sheet->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(collider->OverlapPoint({2.9f, 5.9f})) << "a touch anywhere on screen lands on it";
    EXPECT_FLOAT_EQ(sheet->color().a, 0.8f);
}

}  // namespace
}  // namespace hud_test
