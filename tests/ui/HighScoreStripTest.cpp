// The friends' strips: one-finger drags within their bounds, flings, and the touch that
// begins off the strip.
#include <gtest/gtest.h>

#include "DialogTest.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "ui/HighScorePanelScript.h"

namespace dialogs_test {
namespace {

// Builds a strip with its own camera and a touch area, without the map around it. The content
// starts at x = -20, and the tests read its local x to see whether it has scrolled.
class HighScoreStripTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        engine::GameObject* camGo = engine::GameObject::Create("StripCamera");
        camera = camGo->AddComponent<engine::Camera>();
        // An orthographic size is half the view's height, so the view runs from y = -10 to 10. The
        // touch area, 10 high and centred on -5, covers -10 to 0.
        camera->setOrthographicSize(10);
        camera->setDepth(50);
        camGo->transform()->setPosition({0, 0, -10});
        engine::GameObject* strip = engine::GameObject::Create("Strip");
        panel = strip->AddComponent<HighScorePanelScript>();
        engine::GameObject* content = engine::GameObject::Create("FriendsScroll", strip->transform());
        content->transform()->setLocalPosition({-20, 0, 0});
        panel->FriendsScrollGO = content;
        panel->InviteCell = engine::GameObject::Create("InviteCell", strip->transform());
        // The strip's touch area: the lower half of the view.
        engine::GameObject* area = engine::GameObject::Create("ScrollArea");
        area->setTag("HighScoresScroll");
        area->setLayer(engine::LayerMask::NameToLayer("UI"));
        area->transform()->setPosition({0, -5, 0});
        area->AddComponent<engine::BoxCollider2D>()->setSize({40, 10});
        panel->ArrangePopup(camera, Dialogs(), nullptr);
        host().RunFrames(2);
    }
    float X() const { return panel->FriendsScrollGO->transform()->localPosition().x; }
    // Screen points in the lower (strip) and upper (off the strip) halves.
    static engine::Vector2 Low(float x) { return {x, 300}; }
    static engine::Vector2 High(float x) { return {x, 1000}; }

    engine::Camera* camera = nullptr;
    HighScorePanelScript* panel = nullptr;
};

TEST_F(HighScoreStripTest, ArrangingHidesTheInviteCell) { EXPECT_FALSE(panel->InviteCell->activeSelf()); }

TEST_F(HighScoreStripTest, ADragOnTheStripScrollsItWithinItsBounds) {
    ui().Drag(Low(400), Low(300), 4);
    const float afterSmall = X();
    EXPECT_LT(afterSmall, -20.0f) << "dragged left, the content follows";
    // Drags much further to the left than before, to push the content against its lower bound. The
    // 240 frames that follow let any fling run out before the position is compared.
    ui().Drag(Low(700), Low(0), 6);
    host().RunFrames(240);
    EXPECT_GE(X(), panel->lowerBound - 1e-4f);
    EXPECT_LE(X(), panel->upperBound + 1e-4f);
}

TEST_F(HighScoreStripTest, ATouchBeginningOffTheStripNeverScrollsIt) {
    // The drag starts above the strip and ends on it, so it crosses the touch area. Only the
    // starting point may count, and the content must stay exactly at -20.
    ui().Drag(High(400), Low(100), 6);
    host().RunFrames(200);
    EXPECT_FLOAT_EQ(X(), -20.0f);
}

TEST_F(HighScoreStripTest, AFlingPastABoundStopsAtTheBound) {
    ui().Drag(Low(100), Low(200), 3);  // to the right: toward the upper bound
    host().RunFrames(4);
    // Makes sure that a fling is really running; without one the check at the bound would pass for
    // the wrong reason.
    ASSERT_TRUE(panel->flinging());
    host().RunFrames(200);
    EXPECT_FALSE(panel->flinging());
    EXPECT_LE(X(), panel->upperBound + 1e-4f);
}

TEST_F(HighScoreStripTest, HoldingAFingerStillStopsARunningFling) {
    ui().Drag(Low(400), Low(380), 2);
    host().RunFrames(2);
    ASSERT_TRUE(panel->flinging());
    // The finger goes down and is not lifted, so what ends the fling is the hold and not a
    // release.
    ui().Press(Low(300));
    host().RunFrames(6);  // 0.1 s held still
    EXPECT_FALSE(panel->flinging());
    EXPECT_EQ(panel->velocity, 0.0f);
    const float held = X();
    host().RunFrames(30);
    EXPECT_FLOAT_EQ(X(), held);
    // Lifts the finger again so that the pointer is not left pressed when the test ends.
    ui().Release(Low(300));
}

// Asking for the strip to be enabled must not bring it up in portrait.
TEST_F(HighScoreStripTest, ThePortraitStripStaysHidden) {
    panel->SetEnable(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dialogs_test
