// What canvases draw, seen in software-rendered pixels: masks clip, fills cover their part,
// groups fade, nested canvases that sort themselves come out on top, text sits where its
// alignment puts it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiDrawTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(400, 400);
        canvas = UiFactory::CreateCanvas("Canvas", RenderMode::ScreenSpaceOverlay, nullptr, {400, 400});
    }
    ui::Image* Box(Transform* parent, const char* name, Vector2 pos, Vector2 size, Color c) {
        return UiFactory::CreateImage(name, parent, "", pos, size, c);
    }
    Bitmap Draw() {
        host().RunFrame();
        Bitmap img;
        Graphics::Capture(img);
        return img;
    }
    // y up from the bottom-left, as screen points.
    static Color At(const Bitmap& img, int x, int y) { return img.GetColor(x, img.height() - 1 - y); }
    static bool Is(Color a, Color b) { return std::fabs(a.r - b.r) < 0.04f && std::fabs(a.g - b.g) < 0.04f && std::fabs(a.b - b.b) < 0.04f; }
    Canvas* canvas = nullptr;
};

const Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0};

TEST_F(UiDrawTest, MaskClipsChildrenToItsRectangle) {
    ui::Image* frame = Box(canvas->transform(), "Frame", {0, 0}, {100, 100}, kBlue);
    frame->gameObject()->AddComponent<Mask>()->setShowMaskGraphic(false);
    Box(frame->transform(), "Wide", {0, 0}, {300, 40}, kRed);
    Bitmap img = Draw();
    EXPECT_TRUE(Is(At(img, 200, 200), kRed));
    EXPECT_TRUE(Is(At(img, 160, 200), kRed));
    EXPECT_TRUE(Is(At(img, 100, 200), kBlack));  // outside the mask
    EXPECT_TRUE(Is(At(img, 200, 240), kBlack));  // the hidden mask graphic
    // Points outside the mask do not hit the clipped child either.
    auto hits = EventSystem::RaycastAll({100, 200});
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(EventSystem::RaycastAll({200, 200}).front().gameObject.get()->name(), "Wide");
}

TEST_F(UiDrawTest, PointerHitsNeedEveryMaskAboveAndSizeStretchedRectanglesFromTheirParents) {
    // Outer covers x, y in 100..300; Inner (a rectangle mask inside it) x 200..400, y 150..250.
    // Leaf fills an empty holder that fills Inner, so its rectangle comes from two parents up.
    // Front, a sibling of Outer's after the masked tree, overlaps Leaf.
    ui::Image* outer = Box(canvas->transform(), "Outer", {0, 0}, {200, 200}, kBlue);
    outer->gameObject()->AddComponent<Mask>()->setShowMaskGraphic(false);
    outer->setRaycastTarget(false);
    ui::Image* inner = Box(outer->transform(), "Inner", {100, 0}, {200, 100}, kBlue);
    inner->gameObject()->AddComponent<RectMask2D>();
    inner->setRaycastTarget(false);
    RectTransform* holder = UiFactory::CreateRect("Holder", inner->transform());
    holder->Stretch();
    Box(holder->transform(), "Leaf", {0, 0}, {10, 10}, kRed)->rectTransform()->Stretch();
    Box(canvas->transform(), "Front", {40, 0}, {20, 20}, kRed);
    host().RunFrame();
    const auto names = [](Vector2 at) {
        std::vector<std::string> out;
        for (const RaycastResult& r : EventSystem::RaycastAll(at)) out.push_back(r.gameObject.get()->name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names({220, 200}), Names{"Leaf"}) << "inside both masks";
    EXPECT_EQ(names({240, 200}), (Names{"Front", "Leaf"})) << "later in the tree is in front";
    EXPECT_EQ(names({295, 240}), Names{"Leaf"}) << "near the corner both masks share";
    EXPECT_TRUE(names({320, 200}).empty()) << "inside Inner and Leaf, outside Outer";
    EXPECT_TRUE(names({150, 200}).empty()) << "inside Outer, outside Inner and Leaf";
    EXPECT_TRUE(names({220, 260}).empty()) << "above Inner";
}

TEST_F(UiDrawTest, AMaskShowingARoundSpriteClipsToTheCircleAndNestsInsideAnother) {
    Bitmap disc(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((float(x) - 31.5f) * (float(x) - 31.5f) + (float(y) - 31.5f) * (float(y) - 31.5f) <= 32 * 32) disc.at(x, y) = 0xFFFFFFFFu;
    ui::Image* frame = Box(canvas->transform(), "Frame", {0, 0}, {120, 120}, kBlue);
    frame->setSprite(Sprite::Create(Texture::Create("disc", std::move(disc)), {0, 0, 64, 64}));
    frame->gameObject()->AddComponent<Mask>()->setShowMaskGraphic(false);
    Box(frame->transform(), "Fill", {0, 0}, {300, 300}, kRed);
    Bitmap img = Draw();
    EXPECT_TRUE(Is(At(img, 200, 200), kRed));
    EXPECT_TRUE(Is(At(img, 145, 200), kRed));   // near the circle's left edge (at 140)
    EXPECT_TRUE(Is(At(img, 146, 146), kBlack));  // the rectangle's corner, outside the circle
    EXPECT_TRUE(Is(At(img, 254, 254), kBlack));
    EXPECT_TRUE(Is(At(img, 200, 100), kBlack));  // outside the rectangle
    // A rectangle mask inside it: only where both shapes overlap.
    ui::Image* inner = Box(frame->transform(), "Inner", {40, 0}, {80, 200}, kBlue);
    inner->gameObject()->AddComponent<RectMask2D>();
    frame->transform()->Find("Fill")->SetParent(inner->transform(), false);
    img = Draw();
    EXPECT_TRUE(Is(At(img, 230, 200), kRed));    // in both
    EXPECT_TRUE(Is(At(img, 170, 200), kBlack));  // in the circle, left of the inner rectangle
    EXPECT_TRUE(Is(At(img, 254, 254), kBlack));  // in the inner rectangle, outside the circle
}

struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Points (offsets from the image's centre) expected covered and uncovered.
    Vector2 covered, uncovered;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class FillCases : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCases, FilledImageCoversItsPart) {
    const FillCase& c = GetParam();
    ui::Image* img = Box(canvas->transform(), "Fill", {0, 0}, {200, 200}, kRed);
    img->setType(ImageType::Filled);
    img->setFillMethod(c.method);
    img->setFillOrigin(c.origin);
    img->setFillClockwise(c.clockwise);
    img->setFillAmount(c.amount);
    Bitmap pic = Draw();
    EXPECT_TRUE(Is(At(pic, 200 + int(c.covered.x), 200 + int(c.covered.y)), kRed)) << c.what;
    EXPECT_TRUE(Is(At(pic, 200 + int(c.uncovered.x), 200 + int(c.uncovered.y)), kBlack)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillCases,
    ::testing::Values(
        FillCase{"horizontal half from the left", FillMethod::Horizontal, 0, true, 0.5f, {-50, 0}, {50, 0}},
        FillCase{"horizontal half from the right", FillMethod::Horizontal, 1, true, 0.5f, {50, 0}, {-50, 0}},
        FillCase{"vertical quarter from the bottom", FillMethod::Vertical, 0, true, 0.25f, {0, -80}, {0, -20}},
        FillCase{"radial quarter clockwise from the top", FillMethod::Radial360, 2, true, 0.25f, {50, 50}, {-50, 50}},
        FillCase{"radial quarter anticlockwise from the top", FillMethod::Radial360, 2, false, 0.25f, {-50, 50}, {50, 50}},
        FillCase{"radial three quarters clockwise from the bottom", FillMethod::Radial360, 0, true, 0.75f, {50, 50}, {50, -50}},
        FillCase{"radial 90 from the bottom-left, a third", FillMethod::Radial90, 0, true, 0.3333f, {-70, 80}, {80, -70}},
        FillCase{"radial 180 from the bottom, half", FillMethod::Radial180, 0, true, 0.5f, {-60, 30}, {60, 30}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UiDrawTest, GroupAlphaFadesAndNestedSortingCanvasComesOnTop) {
    ui::Image* top = Box(canvas->transform(), "Later", {0, 0}, {100, 100}, kBlue);
    ui::Image* raised = Box(canvas->transform(), "Raised", {20, 0}, {100, 100}, kRed);
    raised->transform()->SetAsFirstSibling();  // earlier in the tree than the blue one...
    auto* nested = raised->gameObject()->AddComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(5);  // ...but sorted above the canvas
    Bitmap img = Draw();
    EXPECT_TRUE(Is(At(img, 200, 200), kRed));
    nested->setOverrideSorting(false);
    img = Draw();
    EXPECT_TRUE(Is(At(img, 200, 200), kBlue));
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    img = Draw();
    Color c = At(img, 200, 200);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);
    EXPECT_NEAR(c.r, 0.5f, 0.03f);  // red shows through
    EXPECT_TRUE(Is(At(img, 260, 200), kRed));
}

TEST_F(UiDrawTest, TextSitsWhereItsAlignmentPutsIt) {
    Text* t = UiFactory::CreateText("Label", canvas->transform(), "Hi", 40, {0, 0}, {300, 100}, TextAnchor::MiddleRight, kRed);
    (void)t;
    Bitmap img = Draw();
    // Ink only in the right part of the 300-wide rectangle (x from 50 to 350).
    int left = 0, right = 0;
    for (int y = 150; y < 250; ++y)
        for (int x = 50; x < 350; ++x)
            if (At(img, x, y).r > 0.5f) ++(x < 280 ? left : right);
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 50);
}

TEST_F(UiDrawTest, TruncatedTextShowsOnlyTheLinesThatFit) {
    // Three lines of 40-point text in a rectangle 60 high: one line fits.
    Text* t = UiFactory::CreateText("Label", canvas->transform(), "One\nTwo\nSix", 40, {0, 0}, {300, 60},
                                    TextAnchor::UpperCenter, kRed);
    auto inkBelow = [&](const Bitmap& img) {
        int n = 0;
        for (int y = 0; y < 168; ++y)  // below the rectangle's bottom edge (at 170)
            for (int x = 50; x < 350; ++x) n += At(img, x, y).r > 0.5f ? 1 : 0;
        return n;
    };
    Bitmap img = Draw();
    EXPECT_EQ(inkBelow(img), 0);
    int inside = 0;
    for (int y = 172; y < 230; ++y)
        for (int x = 50; x < 350; ++x) inside += At(img, x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(inside, 50);
    t->setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_GT(inkBelow(Draw()), 50);
}

}  // namespace
