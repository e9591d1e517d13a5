// Rectangles from anchors, pivots and sizes; canvases scaled to their reference resolution;
// layout groups placing their children.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Checks the layout against rectangles worked out by hand. The tests build a small tree through
// UiFactory, change something and read back the rectangle and local position, some straight after
// the setter and some after host().RunFrame() has run the layout pass. Parent() gives the anchor
// and group tests a frame of known size to measure in; a later fixture builds a small scene to see
// which changes the pass notices. Screen size and the pass counter are static, so loops over
// scenes set the size again for each case, and the counter is only compared with an earlier
// reading.
class RectTransformTest : public ui_test::UiTest {
protected:
    // A 400 x 200 parent whose rectangle is centred on its origin, on an unscaled canvas.
    RectTransform* Parent() {
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        // A canvas from the factory scales with the screen by default, 1.5 on a 1080 x 1920 one.
        // Constant pixel size takes the screen out of the sums, so the expected numbers below are
        // plain parent units.
        canvas->gameObject()->GetComponent<CanvasScaler>()->setUiScaleMode(ScaleMode::ConstantPixelSize);
        return UiFactory::CreateRect("Parent", canvas->transform(), {0, 0}, {400, 200});
    }
};

// One anchor setup and its outcome in a 400 x 200 parent, which spans -200..200 by -100..100. Size
// is the anchor span times the parent's size plus sizeDelta; rect is measured from the pivot, so
// its x is -pivot.x * width; localPos is the anchor point, taken at the pivot's fraction between
// the two anchors, plus anchored. For the strip across the bottom: width 1 * 400 + 0 = 400, height
// 0 * 200 + 30 = 30, x = -0.5 * 400 = -200, and local y = -100 + 0 + 12 = -88.
struct RectCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;           // expected local rectangle
    Vector2 localPos;    // expected position in the parent
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's description;
// without it a failing parameter would be shown as raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }


class RectCases : public RectTransformTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, RectAndPositionFollowAnchors) {
    const RectCase& c = GetParam();
    RectTransform* parent = Parent();
    RectTransform* r = UiFactory::CreateRect("Child", parent->transform());
    r->Set(c.anchorMin, c.anchorMax, c.anchored, c.sizeDelta);
    r->setPivot(c.pivot);
    // No frame has run since the setters, so the rectangle and the local position have to be right
    // at once, not only after a layout pass.
    Rect got = r->rect();
    EXPECT_FLOAT_EQ(got.x, c.rect.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.rect.y) << c.what;
    EXPECT_FLOAT_EQ(got.width, c.rect.width) << c.what;
    EXPECT_FLOAT_EQ(got.height, c.rect.height) << c.what;
    EXPECT_FLOAT_EQ(r->transform()->localPosition().x, c.localPos.x) << c.what;
    EXPECT_FLOAT_EQ(r->transform()->localPosition().y, c.localPos.y) << c.what;
}

// The name generator uses the index because test names may hold only letters, digits and
// underscores, while the descriptions contain spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectCases,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {-25, -20, 50, 40}, {10, 20}},
        RectCase{"top-left corner, pivot at its own top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}, {0, -40, 50, 40}, {-195, 95}},
        RectCase{"stretched over the parent with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        RectCase{"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 30}, {-200, 0, 400, 30}, {0, -88}},
        RectCase{"right edge, pivot on the right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {60, 60}, {-60, -30, 60, 60}, {192, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Offsets are the distances of the child's corners from its anchors, and they are what stays fixed
// when the parent changes. In 400 x 200 the child is 400 - 10 - 10 = 380 wide and 200 - 10 - 30 =
// 160 high; in 600 x 300 the same insets leave 580 x 260.
TEST_F(RectTransformTest, StretchedChildFollowsTheParentsSize) {
    RectTransform* parent = Parent();
    RectTransform* child = UiFactory::CreateRect("Child", parent->transform());
    child->Stretch();
    child->setOffsetMin({10, 10});
    child->setOffsetMax({-10, -30});
    EXPECT_FLOAT_EQ(child->rect().width, 380);
    EXPECT_FLOAT_EQ(child->rect().height, 160);
    parent->setSizeDelta({600, 300});
    host().RunFrame();  // the layout pass
    EXPECT_FLOAT_EQ(child->rect().width, 580);
    EXPECT_FLOAT_EQ(child->rect().height, 260);
    // The insets differ, so the child is off centre: its bottom is at -150 + 10 = -140 and its top
    // at 150 - 30 = 120, which puts the middle at -10.
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, -10);
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 10}));
}

// The local position can be written behind the rectangle's back, and that write must win over the
// stored anchored position rather than be overwritten by the next pass.
TEST_F(RectTransformTest, TransformMovedByOtherCodeIsReadBackAsAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* child = UiFactory::CreateRect("Child", parent->transform(), {0, 0}, {20, 20});
    child->Set({1, 1}, {1, 1}, {-10, -10}, {20, 20});
    child->transform()->setLocalPosition({150, 60, 0});  // as a tween would
    // The anchor is the parent's top-right corner, (200, 100), so a child at (150, 60) is at (-50,
    // -40) from it. This is read before a frame runs, so the getter itself must see the move.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-50, -40}));
    host().RunFrame();
    // The old anchored position would have put the child back at 200 - 10 = 190.
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 150);
    // When the parent grows, the child keeps its offset from the anchor.
    parent->setSizeDelta({500, 200});
    host().RunFrame();
    // At 500 wide the anchor moves to x = 250, and the offset of -50 read back earlier gives 200.
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 200);
}

struct ScaleCase {
    float screenW, screenH, refW, refH, match, expected;
};

// The two ratios, screen width to reference width and height to height, are blended by their
// logarithms: match 0 takes the width's, 1 the height's. For 720 x 1600 against 720 x 1280 they
// are 1 and 1.25, so 0.5 gives sqrt(1.25) = 1.118034; a plain average, 1.125, would fail the 1e-4
// tolerance. Where the ratios agree, as in 1080 x 1920 against 720 x 1280, match has no effect and
// the factor is 1.5.
TEST(CanvasScalerTest, FactorMatchesWidthHeightOrABlend) {
    const ScaleCase cases[] = {
        {720, 1280, 720, 1280, 0.0f, 1.0f},   {1080, 1920, 720, 1280, 0.5f, 1.5f},
        {720, 1600, 720, 1280, 0.0f, 1.0f},   {720, 1600, 720, 1280, 1.0f, 1.25f},
        {720, 1600, 720, 1280, 0.5f, 1.118034f}, {1280, 720, 1280, 720, 0.5f, 1.0f},
        {360, 640, 720, 1280, 0.3f, 0.5f},    {1080, 1920, 720, 1280, 0.3f, 1.5f},
        {1080, 1920, 540, 960, 0.3f, 2.0f},
    };
    // The scaler needs no object or canvas here, because ComputeScale is given the screen size as
    // arguments.
    CanvasScaler scaler;
    scaler.setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const ScaleCase& c : cases) {
        scaler.setReferenceResolution({c.refW, c.refH});
        scaler.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScale(c.screenW, c.screenH), c.expected, 1e-4) << c.screenW << "x" << c.screenH << " match " << c.match;
    }
    // In this mode the factor is the one set: neither the 100 x 100 screen nor the reference left
    // over from the last case may enter into it.
    scaler.setUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler.setScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler.ComputeScale(100, 100), 2.0f);
}

// The scaler keeps the settings the factory gave it. 1080 / 720 and 1920 / 1280 are both 1.5, so
// the canvas rectangle, counted in canvas units, is the 720 x 1280 reference while it covers 1080
// x 1920 screen points.
TEST_F(RectTransformTest, ScaledOverlayCanvasCoversTheScreen) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    host().RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    Rect r = RectOf(canvas->gameObject())->rect();
    EXPECT_FLOAT_EQ(r.width, 720);
    EXPECT_FLOAT_EQ(r.height, 1280);
    // A button 100 canvas units right of the centre is 150 screen points right of it.
    int clicks = 0;
    CountingButton("B", canvas->transform(), {100, 0}, &clicks, {60, 60});
    auto p = UiDriver::ScreenPointOf("Canvas/B");
    // The lookup by path can come back empty, so the test stops here before the result is
    // dereferenced.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 540 + 150, 0.01);
}

// The scaler a root canvas follows is the one it has now: one taken off stops scaling it, one
// put on scales it from the next pass.
TEST_F(RectTransformTest, ACanvasFollowsItsScalerBeingRemovedAndAdded) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    host().RunFrame();
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The factor is written once, before the frames. A removed scaler that still acted in either
    // of them would put 1.5 back, and nothing here would set 1.0 again.
    Object::Destroy(canvas->gameObject()->GetComponent<CanvasScaler>());
    canvas->setScaleFactor(1.0f);
    host().RunFrame();
    host().RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "no scaler: the factor stays as set";
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // Constant pixel size makes the expected factor exactly the 3 set on the next line, whatever
    // the screen left at 1080 x 1920 would give.
    scaler->setUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(3.0f);
    host().RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.0f);
}

// A settled overlay canvas is left alone by the layout pass; whatever moves, turns, scales or
// resizes it afterwards (or changes the screen or its scale) is undone on the next frame.
TEST_F(RectTransformTest, AnOverlayCanvasDisturbedAfterPlacingIsPlacedAgain) {
    // A disturbance together with the screen size and factor that hold afterwards, from which the
    // whole expected placement is computed.
    struct Case {
        const char* what;
        std::function<void(Canvas*, CanvasScaler*)> disturb;
        int screenW, screenH;
        float factor;
    };
    // The first case is the control: an undisturbed canvas must already meet the same
    // expectations. The entry at (360, 640, 3) keeps the x and y of a placed 720 x 1280 canvas and
    // changes only z, so a check that compared x and y alone would miss it.
    const std::vector<Case> cases = {
        {"nothing", [](Canvas*, CanvasScaler*) {}, 720, 1280, 1.0f},
        {"moved by code", [](Canvas* c, CanvasScaler*) { c->transform()->setLocalPosition({10, -20, 5}); }, 720, 1280, 1.0f},
        {"moved sideways only", [](Canvas* c, CanvasScaler*) { c->transform()->setLocalPosition({360, 640, 3}); }, 720, 1280, 1.0f},
        {"turned", [](Canvas* c, CanvasScaler*) { c->transform()->setLocalRotation(Quaternion::Euler({0, 0, 30})); }, 720, 1280, 1.0f},
        {"scaled", [](Canvas* c, CanvasScaler*) { c->transform()->setLocalScale({2, 2, 2}); }, 720, 1280, 1.0f},
        {"resized", [](Canvas* c, CanvasScaler*) { RectOf(c->gameObject())->setSizeDelta({10, 10}); }, 720, 1280, 1.0f},
        {"pivot moved", [](Canvas* c, CanvasScaler*) { RectOf(c->gameObject())->setPivot({0, 0}); }, 720, 1280, 1.0f},
        {"anchors moved", [](Canvas* c, CanvasScaler*) { RectOf(c->gameObject())->setAnchorMax({1, 1}); }, 720, 1280, 1.0f},
        {"placed by its anchored position", [](Canvas* c, CanvasScaler*) { RectOf(c->gameObject())->setAnchoredPosition({5, 5}); },
         720, 1280, 1.0f},
        {"the screen resized", [](Canvas*, CanvasScaler*) { Screen::SetSize(1000, 600); }, 1000, 600, 1.0f},
        {"the scale changed", [](Canvas*, CanvasScaler* s) { s->setScaleFactor(2.0f); }, 720, 1280, 2.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(720, 1280);
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
        scaler->setUiScaleMode(ScaleMode::ConstantPixelSize);
        // The canvas must be placed and settled before it is disturbed; otherwise its first
        // placing would hide a disturbance that goes unnoticed.
        host().RunFrames(2);
        c.disturb(canvas, scaler);
        // A single frame is allowed, so the repair has to happen in the very next pass.
        host().RunFrame();
        const Transform* t = canvas->transform();
        const RectTransform* rt = RectOf(canvas->gameObject());
        const float w = float(c.screenW), h = float(c.screenH), f = c.factor;
        // An overlay canvas sits with its centre on the screen's centre and is scaled by the
        // factor, so its own rectangle is the screen divided by that factor. For 720 x 1280 at
        // factor 2 this is position (360, 640, 0), scale 2 and the rectangle (-180, -320, 360,
        // 640).
        EXPECT_EQ(t->localPosition(), (Vector3{w * 0.5f, h * 0.5f, 0})) << c.what;
        EXPECT_EQ(t->localRotation(), Quaternion::identity()) << c.what;
        EXPECT_EQ(t->localScale(), (Vector3{f, f, f})) << c.what;
        EXPECT_EQ(rt->rect(), (Rect{-w / f * 0.5f, -h / f * 0.5f, w / f, h / f})) << c.what;
        EXPECT_EQ(rt->anchoredPosition(), (Vector2{w * 0.5f, h * 0.5f})) << c.what;
        // Each case builds its own canvas, so this one is removed, and given a frame to go, before
        // the next is made.
        Object::Destroy(canvas->gameObject());
        host().RunFrame();
    }
}

class LayoutTest : public RectTransformTest {
protected:
    RectTransform* Item(Transform* parent, const std::string& name, Vector2 size) {
        return UiFactory::CreateRect(name, parent, {0, 0}, size);
    }
    // Top-left corner of a child in the parent's rectangle coordinates (y down from the top).
    static Vector2 TopLeft(RectTransform* parent, RectTransform* child) {
        Rect pr = parent->rect();
        Rect cr = child->rect();
        Vector3 lp = child->transform()->localPosition();
        // Both rectangles are relative to their own pivots, so the child's local position has to
        // be added before its edges can be compared with the parent's. A 100 x 50 child with a
        // centred pivot at (-35, 0) in a 400 x 200 parent gives x = -35 - 50 + 200 = 115 and y =
        // 100 - (0 + 25) = 75.
        return {lp.x + cr.xMin() - pr.xMin(), pr.yMax() - (lp.y + cr.yMax())};
    }
};

// Only A and B count. A starts below the top padding at 5 and B at 5 + 30 + 4 = 39; if the hidden
// or the ignored child took part, each would push B down by another 30 + 4.
TEST_F(LayoutTest, VerticalGroupStacksChildrenSkippingInactiveAndIgnored) {
    RectTransform* panel = Parent();  // 400 x 200
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(4);
    // With height neither controlled nor expanded, the children keep their own 30 and 40, and the
    // stack does not fill the panel.
    group->setChildControlHeight(false);
    group->setChildForceExpandHeight(false);
    group->setChildForceExpandWidth(true);
    RectTransform* a = Item(panel->transform(), "A", {50, 30});
    RectTransform* hidden = Item(panel->transform(), "Hidden", {50, 30});
    hidden->gameObject()->SetActive(false);
    RectTransform* floating = Item(panel->transform(), "Floating", {50, 30});
    floating->gameObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    // An arbitrary place that the group would overwrite if it laid this child out.
    floating->setAnchoredPosition({123, 45});
    RectTransform* b = Item(panel->transform(), "B", {50, 40});
    host().RunFrame();
    EXPECT_EQ(TopLeft(panel, a), (Vector2{10, 5}));
    EXPECT_EQ(TopLeft(panel, b), (Vector2{10, 39}));
    EXPECT_FLOAT_EQ(a->rect().width, 380);  // forced to the inner width
    EXPECT_FLOAT_EQ(b->rect().height, 40);
    EXPECT_EQ(floating->anchoredPosition(), (Vector2{123, 45}));
    // The preferred height is the padding, the two counted children and the one gap between them,
    // 84, and does not depend on the panel's actual 200.
    EXPECT_EQ(group->PreferredSize().y, 5 + 30 + 4 + 40 + 5);
}

// The children's own 10 x 10 differs from their hints, so a group that used the former would show
// in both position and width. B starts at 115 + 100 + 10 = 225; vertically A has (200 - 50) / 2 =
// 75 above it and B (200 - 20) / 2 = 90.
TEST_F(LayoutTest, HorizontalGroupAlignsAndUsesPreferredSizes) {
    RectTransform* panel = Parent();  // 400 x 200
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->setSpacing(10);
    group->setChildForceExpandWidth(false);
    group->setChildForceExpandHeight(false);
    group->setChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = Item(panel->transform(), "A", {10, 10});
    a->gameObject()->AddComponent<LayoutElement>()->setPreferredWidth(100);
    a->gameObject()->GetComponent<LayoutElement>()->setPreferredHeight(50);
    RectTransform* b = Item(panel->transform(), "B", {10, 10});
    b->gameObject()->AddComponent<LayoutElement>()->setPreferredWidth(60);
    b->gameObject()->GetComponent<LayoutElement>()->setPreferredHeight(20);
    host().RunFrame();
    // 170 wide in all, centred in 400: starts at 115; each centred vertically in 200.
    EXPECT_EQ(TopLeft(panel, a), (Vector2{115, 75}));
    EXPECT_EQ(TopLeft(panel, b), (Vector2{225, 90}));
    EXPECT_FLOAT_EQ(a->rect().width, 100);
}

// Four cells take 4 * 80 + 3 * 10 = 350 of the 400, and a fifth would need 440, so the six cells
// make rows of four and two. Cell 3 starts at 3 * 90 = 270, cell 4 opens the second row at 50 + 10
// = 60, and two rows prefer 50 + 10 + 50 = 110. The cell size replaces the items' own 1 x 1.
TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    RectTransform* panel = Parent();  // 400 x 200
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->setCellSize({80, 50});
    grid->setSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Item(panel->transform(), "C" + std::to_string(i), {1, 1}));
    host().RunFrame();
    // 400 fits four 80-wide cells with 10 between them.
    EXPECT_EQ(TopLeft(panel, cells[0]), (Vector2{0, 0}));
    EXPECT_EQ(TopLeft(panel, cells[3]), (Vector2{270, 0}));
    EXPECT_EQ(TopLeft(panel, cells[4]), (Vector2{0, 60}));
    EXPECT_FLOAT_EQ(cells[5]->rect().width, 80);
    EXPECT_FLOAT_EQ(grid->PreferredSize().y, 110);
}

// The layout pass runs only when the interface changed. Each case settles a small interface,
// makes one change and runs one frame: a change the pass does not notice leaves the corner
// widget where it was.
class LayoutChangeTest : public RectTransformTest {
protected:
    // Handles to one case's interface. A change may redirect them, as the case that swaps in a new
    // rectangle does with corner.
    struct Scene {
        Canvas* canvas = nullptr;
        RectTransform* panel = nullptr;   // 400 x 200 on the canvas
        RectTransform* other = nullptr;   // 200 x 100 on the canvas
        RectTransform* corner = nullptr;  // 20 x 20, anchored at the panel's top-right corner
    };
    Scene Build() {
        Scene s;
        s.canvas = UiFactory::CreateCanvas("Canvas");
        s.canvas->gameObject()->GetComponent<CanvasScaler>()->setUiScaleMode(ScaleMode::ConstantPixelSize);
        s.panel = UiFactory::CreateRect("Panel", s.canvas->transform(), {0, 0}, {400, 200});
        s.other = UiFactory::CreateRect("Other", s.canvas->transform(), {0, 300}, {200, 100});
        s.corner = UiFactory::CreateRect("Corner", s.panel->transform(), {0, 0}, {20, 20});
        // Anchored at the panel's top-right corner, its local position shows the panel's size as
        // last laid out: half of it less 10 each way, which is (190, 90) to begin with.
        s.corner->Set({1, 1}, {1, 1}, {-10, -10}, {20, 20});
        // These frames use up the layout work caused by building the scene, so that a later pass
        // can only come from the change under test.
        host().RunFrames(3);
        return s;
    }
    static Vector2 Local(RectTransform* r) {
        Vector3 p = r->transform()->localPosition();
        return {p.x, p.y};
    }
};

TEST_F(LayoutChangeTest, EachKindOfChangeIsLaidOutOnTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // Called after the change, so that it returns the rectangle the scene holds by then and
        // not the one Build made.
        std::function<RectTransform*(Scene&)> watched;
        Vector2 expected;
    };
    // The expected places follow from the new parent's half size. A 600 x 300 panel gives (300 -
    // 10, 150 - 10) = (290, 140), the 200 x 100 one gives (90, 40), and a panel stretched over a
    // 1000 x 600 screen gives (490, 290).
    const std::vector<Case> cases = {
        {"the panel resized", [](Scene& s) { s.panel->setSizeDelta({600, 300}); },
         [](Scene& s) { return s.corner; }, {290, 140}},
        {"the corner reparented, keeping its local values",
         [](Scene& s) { s.corner->transform()->SetParent(s.other->transform(), false); },
         [](Scene& s) { return s.corner; }, {90, 40}},
        {"the corner switched on after the panel grew while it was off",
         [this](Scene& s) {
             s.corner->gameObject()->SetActive(false);
             // A frame passes with the corner off, and another after the panel grows, so the
             // resize has been dealt with before the corner returns. Switching it on must itself
             // bring about the layout.
             host().RunFrame();
             s.panel->setSizeDelta({500, 200});
             host().RunFrame();
             s.corner->gameObject()->SetActive(true);
         },
         [](Scene& s) { return s.corner; }, {240, 90}},
        {"the screen resized under a stretched panel",
         [this](Scene& s) {
             s.panel->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
             host().RunFrame();
             Screen::SetSize(1000, 600);
         },
         [](Scene& s) { return s.corner; }, {490, 290}},
        {"a rectangle made elsewhere and put under the panel",
         [this](Scene& s) {
             GameObject* loose = GameObject::Create("Loose");
             RectTransform* r = RectOf(loose);
             r->Set({0, 0}, {0, 0}, {10, 10}, {20, 20});
             // The rectangle has already been through a frame with no parent, so it is the
             // reparenting that has to be noticed. Its anchor is then the panel's bottom-left
             // corner, giving (-200 + 10, -100 + 10).
             host().RunFrame();
             loose->transform()->SetParent(s.panel->transform(), false);
             s.corner = r;
         },
         [](Scene& s) { return s.corner; }, {-190, -90}},
        {"the corner moved by code, then the panel resized a frame later",
         [this](Scene& s) {
             s.corner->transform()->setLocalPosition({150, 50, 0});
             // The frame between the two steps must keep the move as an anchored position: (150,
             // 50) less the anchor (200, 100) is (-50, -50), and from the grown panel's corner at
             // (300, 150) that leads to (250, 100).
             host().RunFrame();
             s.panel->setSizeDelta({600, 300});
         },
         [](Scene& s) { return s.corner; }, {250, 100}},
        {"the corner placed by its anchored position, then the panel resized a frame later",
         [this](Scene& s) {
             s.corner->setAnchoredPosition({-50, -50});
             host().RunFrame();
             s.panel->setSizeDelta({600, 300});
         },
         [](Scene& s) { return s.corner; }, {250, 100}},
        {"the canvas switched back on after the screen resized while it was off",
         [this](Scene& s) {
             s.panel->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
             host().RunFrame();
             s.canvas->setEnabled(false);
             host().RunFrame();
             Screen::SetSize(1000, 600);
             // The new screen size goes through a whole frame while the canvas is off, so
             // switching it on has to bring the canvas, the stretched panel and the corner up to
             // date together.
             host().RunFrame();
             s.canvas->setEnabled(true);
         },
         [](Scene& s) { return s.corner; }, {490, 290}},
    };
    for (const Case& c : cases) {
        // Earlier cases leave the screen at another size, so it is reset before the scene is
        // built.
        Screen::SetSize(720, 1280);
        Scene s = Build();
        c.change(s);
        host().RunFrame();
        EXPECT_EQ(Local(c.watched(s)), c.expected) << c.what;
        Object::Destroy(s.canvas->gameObject());
        host().RunFrame();
    }
}

// A rectangle resized (or given new anchors or a new pivot) has only what it holds laid out
// again: every rectangle must then stand where a whole pass puts it.
TEST_F(LayoutChangeTest, AResizedRectangleLeavesItsTreeAsAWholePassWould) {
    struct Case {
        const char* what;
        std::function<void(Scene&, RectTransform* dot)> change;
    };
    // No positions are written down here, since the whole pass serves as the reference. The
    // entries differ in what is resized, in what order and how often, and in whether a move by
    // code comes before or after the resize in the same frame.
    const std::vector<Case> cases = {
        {"the panel resized", [](Scene& s, RectTransform*) { s.panel->setSizeDelta({600, 300}); }},
        {"the panel given another pivot", [](Scene& s, RectTransform*) { s.panel->setPivot({0, 1}); }},
        {"the corner given other anchors", [](Scene& s, RectTransform*) { s.corner->setAnchorMin({0, 0}); }},
        {"the corner stretched over the panel", [](Scene& s, RectTransform*) { s.corner->Stretch(); }},
        {"the panel's offsets set", [](Scene& s, RectTransform*) { s.panel->setOffsetMax({250, 120}); }},
        {"the panel resized and the dot moved by code in the same frame",
         [](Scene& s, RectTransform* dot) {
             dot->transform()->setLocalPosition({3, 4, 0});
             s.panel->setSizeDelta({500, 260});
         }},
        {"the panel resized, then the corner moved by code in the same frame",
         [](Scene& s, RectTransform*) {
             s.panel->setSizeDelta({500, 260});
             s.corner->transform()->setLocalPosition({-7, 2, 0});
         }},
        {"the panel and the other resized, the corner twice",
         [](Scene& s, RectTransform*) {
             s.corner->setSizeDelta({40, 40});
             s.other->setSizeDelta({300, 50});
             s.panel->setSizeDelta({100, 100});
             s.corner->setSizeDelta({60, 10});
         }},
        {"the panel resized while off, then switched on",
         [this](Scene& s, RectTransform*) {
             s.panel->gameObject()->SetActive(false);
             host().RunFrame();
             s.panel->setSizeDelta({640, 320});
             host().RunFrame();
             s.panel->gameObject()->SetActive(true);
         }},
        {"the panel resized while its canvas was off, then the canvas switched on",
         [this](Scene& s, RectTransform*) {
             s.canvas->setEnabled(false);
             host().RunFrame();
             s.panel->setSizeDelta({640, 320});
             host().RunFrame();
             s.canvas->setEnabled(true);
         }},
        {"the screen resized under a stretched panel",
         [this](Scene& s, RectTransform*) {
             s.panel->Stretch();
             host().RunFrame();
             Screen::SetSize(900, 500);
         }},
    };
    for (const Case& c : cases) {
        Screen::SetSize(720, 1280);
        Scene s = Build();
        // A stretched dot inside the corner, so that a resize reaches a grandchild.
        RectTransform* dot = UiFactory::CreateRect("Dot", s.corner->transform(), {0, 0}, {0, 0});
        // In the 20 x 20 corner the dot is 0.75 * 20 - 4 = 11 wide and 0.5 * 20 - 4 = 6 high, with
        // its centre at (3.5, 3). Uneven anchors and a shift make its place depend on both the
        // corner's size and its own offsets.
        dot->Set({0.25f, 0.5f}, {1, 1}, {1, -2}, {-4, -4});
        host().RunFrame();
        c.change(s, dot);
        host().RunFrame();
        const std::vector<RectTransform*> all = {s.panel, s.other, s.corner, dot};
        std::vector<Vector2> laid;
        // The positions are copied now because the forced pass below overwrites them.
        for (RectTransform* r : all) laid.push_back(Local(r));
        Canvas::ForceUpdateCanvases();
        // Only positions are compared. A wrong size of the panel or the corner shows in the place
        // of what it holds, but the size of the dot itself is not checked.
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(laid[i], Local(all[i])) << c.what << ": " << all[i]->gameObject()->name();
        Object::Destroy(s.canvas->gameObject());
        host().RunFrame();
    }
}

TEST_F(LayoutChangeTest, SettledInterfaceIsNotLaidOutAgainAndAChangeOnceAFrame) {
    Scene s = Build();
    // The counter runs on across tests, so only differences from a reading taken here mean
    // anything.
    const int settled = UiSystem::layoutPasses();
    host().RunFrames(5);
    EXPECT_EQ(UiSystem::layoutPasses(), settled) << "nothing changed";
    s.panel->setSizeDelta({300, 100});
    host().RunFrame();
    EXPECT_EQ(UiSystem::layoutPasses(), settled + 1);
    // The single pass also did its work: half of 300 x 100 less 10 each way is (140, 40).
    EXPECT_EQ(Local(s.corner), (Vector2{140, 40}));
    // A transform outside the interface moving does not lay it out.
    GameObject* ball = GameObject::Create("Ball");
    // Creating the object is kept out of the count: the reading is taken after this frame, so the
    // loop measures movement alone.
    host().RunFrame();
    const int before = UiSystem::layoutPasses();
    for (int i = 0; i < 5; ++i) {
        ball->transform()->setLocalPosition({float(i), 0, 0});
        host().RunFrame();
    }
    EXPECT_EQ(UiSystem::layoutPasses(), before);
    // Nor does a widget of the interface moving: its place becomes its anchored position.
    for (int i = 0; i < 5; ++i) {
        s.other->transform()->setLocalPosition({float(10 * i), 300, 0});
        host().RunFrame();
    }
    EXPECT_EQ(UiSystem::layoutPasses(), before);
    EXPECT_EQ(s.other->anchoredPosition(), (Vector2{40, 300}));
    // Placing one by its anchored position, or setting a size it already has, lays out nothing.
    for (int i = 0; i < 5; ++i) {
        s.other->setAnchoredPosition({0, float(200 + i)});
        // The panel has been 300 x 100 since the first change, so this setter must recognise an
        // equal value and ask for no layout.
        s.panel->setSizeDelta({300, 100});
        host().RunFrame();
    }
    EXPECT_EQ(UiSystem::layoutPasses(), before);
    // The last round set 200 + 4, and the widget stands there although no pass ran, so the setter
    // moves the transform itself.
    EXPECT_EQ(Local(s.other), (Vector2{0, 204}));
    // Asked for, the interface is laid out whether or not it changed.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(UiSystem::layoutPasses(), before + 1);
}

TEST_F(LayoutChangeTest, GroupsFollowTheirChildrensSizeHintsWithoutAMark) {
    Scene s = Build();
    auto* group = s.panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With expansion off, spare width in the 400-wide panel is not handed to the children, so A's
    // width is exactly its hint.
    group->setChildForceExpandWidth(false);
    group->setChildControlWidth(true);
    RectTransform* a = UiFactory::CreateRect("A", s.panel->transform(), {0, 0}, {10, 10});
    auto* hint = a->gameObject()->AddComponent<LayoutElement>();
    hint->setPreferredWidth(100);
    host().RunFrame();
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    hint->setPreferredWidth(150);  // a size hint marks nothing
    host().RunFrame();
    // The new hint must arrive within one frame, so the groups cannot rely on marks alone to learn
    // that a child wants another size.
    EXPECT_FLOAT_EQ(a->rect().width, 150);
}

}  // namespace
