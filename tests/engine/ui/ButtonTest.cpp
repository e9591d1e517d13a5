// Clicks reach buttons only as a press and release on them, through the front-most
// interactable widget, and not through groups, panels or canvases that block them.
#include <gtest/gtest.h>

#include "engine/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Plays pointer input into small scenes and counts what reaches buttons and colliders. A test
// builds its canvas or object, runs a frame, then presses, moves and releases through the shared
// driver, either by widget path or by screen point. Counters add up over a whole test, so an
// unchanged number is the proof that a gesture did not click. One parametrised test covers the
// ways of blocking a click, and the others cover gestures, camera and world canvases, colliders
// and the button's visual state.
class ButtonTest : public ui_test::UiTest {};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheButton) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    CountingButton("OK", canvas->transform(), {0, 0}, &clicks);
    host().RunFrame();
    ASSERT_TRUE(driver->Click("Canvas/OK"));
    EXPECT_EQ(clicks, 1);

    // The click above has already shown that this path resolves, so the result is used without a
    // check of its own.
    Vector2 centre = *UiDriver::ScreenPointOf("Canvas/OK");
    // Pressed on the button, released beside it.
    driver->Press(centre);
    driver->MoveTo(centre + Vector2{300, 0});
    driver->Release(centre + Vector2{300, 0});
    // Still 1 from the first click: a press alone does not count when the release lands elsewhere.
    EXPECT_EQ(clicks, 1);
    // Pressed beside it, released on it.
    driver->Press(centre + Vector2{300, 0});
    driver->MoveTo(centre);
    driver->Release(centre);
    EXPECT_EQ(clicks, 1);
    // Moving off and back before the release still clicks.
    driver->Press(centre);
    driver->MoveTo(centre + Vector2{300, 0});
    // Back on the button, though not at the pressed point: where the release lands matters, not
    // the path between.
    driver->MoveTo(centre + Vector2{5, 0});
    driver->Release(centre + Vector2{5, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClickOnTheLabelReachesTheButton) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    auto* b = CountingButton("OK", canvas->transform(), {0, 0}, &clicks);
    // The label takes raycasts too: the press bubbles up to the button.
    b->transform()->Find("Text")->gameObject()->GetComponent<ui::Text>()->setRaycastTarget(true);
    host().RunFrame();
    // Aims at the label's own path, so the label and not the button is the first thing hit.
    ASSERT_TRUE(driver->Click("Canvas/OK/Text"));
    EXPECT_EQ(clicks, 1);
}

// One row of the table of blocking cases: a label, the clicks expected, and the change to the
// scene that the row is about.
struct BlockCase {
    const char* what;
    int expected;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need has
    // to be reached from the canvas or the button.
    void (*setup)(Canvas* canvas, Button* button);
};
// GoogleTest finds this by argument-dependent lookup and prints the label instead of raw bytes, so
// it must stay in the namespace of BlockCase.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }


// Adds GetParam to the button fixture, so the blocking cases share its set-up.
class ButtonBlocking : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonBlocking, ClickReachesTheButtonOnlyWhenNothingBlocks) {
    const BlockCase& c = GetParam();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    Button* b = CountingButton("OK", canvas->transform(), {0, 0}, &clicks);
    // Runs after the button exists, so a panel added here becomes a later sibling and lies in
    // front of it.
    c.setup(canvas, b);
    host().RunFrame();
    // The button sits at the screen's centre, (360, 640). Clicking a point rather than a path lets
    // whatever lies in front take the press.
    driver->ClickAt({360, 640});
    EXPECT_EQ(clicks, c.expected) << c.what;
}

// Makes a 600 by 600 image around the parent's centre, large enough to cover the button. Being
// half transparent does not let clicks through; only the raycast settings decide that.
Image* Panel(Transform* parent, const char* name) {
    return UiFactory::CreateImage(name, parent, "", {0, 0}, {600, 600}, Color(0, 0, 0, 0.5f));
}

// Rows come in near pairs that differ in one setting. A group that is not interactable still stops
// the click, while one that does not block raycasts lets it pass to what lies behind. The names
// are built from the index because GoogleTest allows no spaces in them, so inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBlocking,
    ::testing::Values(
        BlockCase{"nothing in the way", 1, [](Canvas*, Button*) {}},
        BlockCase{"not interactable", 0, [](Canvas*, Button* b) { b->setInteractable(false); }},
        BlockCase{"a group above is not interactable", 0,
                  [](Canvas* c, Button*) { c->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false); }},
        BlockCase{"a group above does not block raycasts", 0,
                  [](Canvas* c, Button*) { c->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
        BlockCase{"a panel in front", 0, [](Canvas* c, Button*) { Panel(c->transform(), "Dim"); }},
        BlockCase{"a panel in front in a group that lets raycasts through", 1,
                  [](Canvas* c, Button*) { Panel(c->transform(), "Dim")->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
        BlockCase{"a panel in front that is no raycast target", 1,
                  [](Canvas* c, Button*) { Panel(c->transform(), "Dim")->setRaycastTarget(false); }},
        BlockCase{"a panel behind the button", 1,
                  [](Canvas* c, Button*) { Panel(c->transform(), "Back")->transform()->SetAsFirstSibling(); }},
        BlockCase{"a non-interactable group in front still blocks", 0,
                  [](Canvas* c, Button*) { Panel(c->transform(), "Dim")->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false); }},
        BlockCase{"the raycaster is off", 0,
                  [](Canvas* c, Button*) { c->gameObject()->GetComponent<GraphicRaycaster>()->setEnabled(false); }},
        BlockCase{"a canvas sorted in front covers it", 0,
                  [](Canvas* c, Button*) {
                      // Both orders are set by hand, 1 below 2, so the result does not hang on
                      // which canvas was made first.
                      c->setSortingOrder(1);
                      Canvas* top = UiFactory::CreateCanvas("Top");
                      top->setSortingOrder(2);
                      Panel(top->transform(), "Cover");
                  }},
        BlockCase{"a canvas sorted behind does not", 1,
                  [](Canvas* c, Button*) {
                      // The same cover with the orders swapped: it is made later but sorted
                      // behind, so the click gets through.
                      c->setSortingOrder(2);
                      Canvas* under = UiFactory::CreateCanvas("Under");
                      under->setSortingOrder(1);
                      Panel(under->transform(), "Cover");
                  }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ButtonTest, CameraCanvasTakesPointsThroughItsCamera) {
    Camera* cam = MakeCamera(3.2f);  // twice the zoom of the default
    // Moved well off the origin, so a mapping that ignored the camera's position would miss the
    // buttons.
    cam->transform()->setPosition({50, -20, -10});
    Canvas* canvas = UiFactory::CreateCanvas("CamCanvas", RenderMode::ScreenSpaceCamera, cam);
    canvas->setPlaneDistance(5);
    int left = 0, right = 0;
    CountingButton("Left", canvas->transform(), {-200, 0}, &left);
    CountingButton("Right", canvas->transform(), {200, 0}, &right);
    host().RunFrame();
    // The canvas fills the camera's view whatever the camera's place and size, so canvas
    // points map to the same screen points as an overlay's would.
    auto p = UiDriver::ScreenPointOf("CamCanvas/Right");
    // Must hold before the point is dereferenced below.
    ASSERT_TRUE(p);
    // 200 right of the centre: 360 + 200 = 560, with the height unchanged at 640.
    EXPECT_NEAR(p->x, 560, 0.5);
    EXPECT_NEAR(p->y, 640, 0.5);
    driver->ClickAt(*p);
    EXPECT_EQ(right, 1);
    // The left counter shows that the click was not only received but went to the right button.
    EXPECT_EQ(left, 0);
}

TEST_F(ButtonTest, WorldCanvasTakesPointsThroughTheMainCamera) {
    MakeCamera();
    Canvas* canvas = UiFactory::CreateCanvas("World", RenderMode::WorldSpace);
    canvas->transform()->setPosition({2, 1, 0});
    // At 0.01 a canvas 400 points wide covers 4 world units.
    canvas->transform()->setLocalScale({0.01f, 0.01f, 1});
    RectOf(canvas->gameObject())->setSizeDelta({400, 400});
    int clicks = 0;
    CountingButton("B", canvas->transform(), {0, 0}, &clicks);
    host().RunFrame();
    // World (2, 1) is 200 points right of and 100 above the screen's centre.
    driver->ClickAt({560, 740});
    EXPECT_EQ(clicks, 1);
    // The screen's centre is 200 points left of the button, so this click must miss.
    driver->ClickAt({360, 640});
    EXPECT_EQ(clicks, 1);
}

// A collider press reaches the object's OnMouseDown, and the release its OnMouseUpAsButton.
class PressProbe : public Component {
public:
    // Kept apart because a release off the collider raises ups but not clicks.
    int downs = 0, ups = 0, clicks = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST_F(ButtonTest, ColliderPressReachesItsHandlersBesideTheInterface) {
    MakeCamera();
    GameObject* go = GameObject::Create("Target");
    go->transform()->setPosition({-1, 2, 0});
    // One world unit is 100 screen points here, so the box reaches 50 points to each side of (260,
    // 840).
    go->AddComponent<BoxCollider2D>()->setSize({1, 1});
    auto* probe = go->AddComponent<PressProbe>();
    host().RunFrame();
    // World (-1, 2) is at screen (260, 840).
    driver->ClickAt({260, 840});
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->clicks, 1);
    // Released off the collider: the up still goes to it, the click does not.
    driver->Press({260, 840});
    driver->MoveTo({600, 200});
    driver->Release({600, 200});
    EXPECT_EQ(probe->downs, 2);
    // The object that took the press gets the release too, wherever the pointer is by then.
    EXPECT_EQ(probe->ups, 2);
    EXPECT_EQ(probe->clicks, 1);
    driver->ClickAt({600, 200});
    // A click on empty space presses nothing, so the count stays at 2.
    EXPECT_EQ(probe->downs, 2);
}

TEST_F(ButtonTest, SelectionStateFollowsThePress) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    int clicks = 0;
    Button* b = CountingButton("OK", canvas->transform(), {0, 0}, &clicks);
    host().RunFrame();
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);
    driver->Press({360, 640});
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    driver->Release({360, 640});
    // A release does not lead back to Normal: the clicked button remains selected.
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Selected);
    b->setInteractable(false);
    // The tint fades over several frames, so its alpha is read only after ten of them.
    host().RunFrames(10);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    // The disabled tint has faded in on the target graphic.
    EXPECT_NEAR(b->targetGraphic()->tint().a, 0.5f, 0.01f);
}

}  // namespace
