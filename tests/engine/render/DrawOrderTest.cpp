// Draw order seen in the pixels: sorting layer first, then order in the layer, then larger z
// behind, then tree order.
#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

class DrawOrderTest : public testing_support::EngineTest {
protected:
    SpriteRenderer* Square(const std::string& name, Color c, Vector3 pos, const std::string& layer, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(render_test::Square(40, c));
        sr->setSortingLayerName(layer);
        sr->setSortingOrder(order);
        return sr;
    }
};

const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// Each case stacks three overlapping squares; the colour at their shared centre is the one
// drawn last.
struct OrderCase {
    const char* what;
    const char* layers[3];
    int orders[3];
    float z[3];
    int front;  // index of the square expected on top
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }


class DrawOrderCases : public DrawOrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderCases, TopSquareWins) {
    const OrderCase& c = GetParam();
    render_test::MakeCamera(200, 200);
    const Color colors[3] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i)
        Square("sq" + std::to_string(i), colors[i], {0.05f * float(i), 0, c.z[i]}, c.layers[i], c.orders[i]);
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 105, 100), colors[c.front])) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sorting, DrawOrderCases,
    ::testing::Values(
        OrderCase{"tree order breaks ties", {"Default", "Default", "Default"}, {0, 0, 0}, {0, 0, 0}, 2},
        OrderCase{"a higher layer beats a later object", {"UI", "Default", "Default"}, {0, 0, 0}, {0, 0, 0}, 0},
        OrderCase{"layer beats order", {"Mechanics", "Default", "Default"}, {-50, 500, 0}, {0, 0, 0}, 0},
        OrderCase{"order within a layer", {"Default", "Default", "Default"}, {5, 1, 0}, {0, 0, 0}, 0},
        OrderCase{"order beats z", {"Default", "Default", "Default"}, {1, 0, 0}, {5, -5, -5}, 0},
        OrderCase{"smaller z is in front", {"Default", "Default", "Default"}, {0, 0, 0}, {-1, 2, 0.5f}, 0},
        OrderCase{"background layer is behind default", {"Default", "Background", "Background"}, {0, 9, 9}, {0, -9, -9}, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DrawOrderTest, LastDrawnListFollowsTheSortAndSkipsWhatNoCameraSees) {
    render_test::MakeCamera(200, 200);
    auto* back = Square("back", kRed, {0, 0, 1}, "Default", 0);
    auto* front = Square("front", kGreen, {0, 0, 0}, "Default", 0);
    auto* far = Square("far away", kBlue, {50, 50, 0}, "Default", 0);
    host().RunFrame();
    const auto& drawn = Graphics::lastDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].get(), back);
    EXPECT_EQ(drawn[1].get(), front);
    (void)far;
}

TEST_F(DrawOrderTest, SortingGroupSortsItsRenderersAsOneUnit) {
    render_test::MakeCamera(200, 200);
    // A group holding a red square above a green one (by their own orders), and a blue square
    // outside the group whose order lies between theirs.
    GameObject* group = GameObject::Create("card");
    auto* sg = group->AddComponent<SortingGroup>();
    SpriteRenderer* red = Square("red", kRed, {0, 0, 0}, "Default", 10);
    SpriteRenderer* green = Square("green", kGreen, {0.05f, 0, 0}, "Default", -10);
    red->transform()->SetParent(group->transform());
    green->transform()->SetParent(group->transform());
    Square("blue", kBlue, {0.1f, 0, 0}, "Default", 0);
    host().RunFrame();
    // The group's order 0 ties with blue; blue comes later in the tree, so it is on top.
    EXPECT_TRUE(Near(At(render_test::Capture(), 105, 100), kBlue));
    sg->setSortingOrder(1);  // the whole card comes forward, red still over green
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 105, 100), kRed));
    sg->setSortingLayerName("Background");  // and all of it goes behind
    host().RunFrame();
    EXPECT_TRUE(Near(At(render_test::Capture(), 105, 100), kBlue));
}

}  // namespace

// Opaque plain rectangles are filled directly; they keep their place in the drawing order and
// their clip.
class PlainFillTest : public testing_support::EngineTest {};

TEST_F(PlainFillTest, OpaqueRectanglesFillInOrderAndInsideTheirClip) {
    using namespace engine;
    render_test::MakeCamera(200, 200, Color::black());
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas", ui::RenderMode::ScreenSpaceOverlay, nullptr, {200, 200});
    ui::UiFactory::CreateImage("Under", canvas->transform(), "", {0, 0}, {200, 200}, Color(0, 0, 1));
    ui::RectTransform* clip = ui::UiFactory::CreateRect("Clip", canvas->transform(), {0, 0}, {100, 100});
    clip->gameObject()->AddComponent<ui::RectMask2D>();
    ui::UiFactory::CreateImage("Over", clip->transform(), "", {0, 0}, {300, 300}, Color(1, 0, 0));
    ui::UiFactory::CreateImage("Half", canvas->transform(), "", {60, 60}, {40, 40}, Color(0, 1, 0, 0.5f));
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(render_test::Near(render_test::At(img, 100, 100), Color(1, 0, 0)));
    EXPECT_TRUE(render_test::Near(render_test::At(img, 20, 20), Color(0, 0, 1)));  // outside the clip
    EXPECT_TRUE(render_test::Near(render_test::At(img, 160, 160), Color(0, 0.5f, 0.5f), 0.03f));  // blended over it
}
