// Text drawn glyph by glyph: the layout of a known string, and the effects that bend it, pop
// it in, outline it and colour it, each seen in software-rendered pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/render/TextEffects.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Checks text effects by counting and locating pixels in captured pictures, after first checking
// the glyph layout those effects work on. The canvas tests draw a label on a grey background, add
// an effect component, draw again and compare the ink of the two pictures, so the plain picture
// has to be taken before the effect is added. The bake counter tells whether a still effect is
// being reused as a single picture or drawn anew. The last test repeats the bending and outlining
// on text in the world, where distances are in local units.
TextSettings At40() {
    TextSettings s;
    s.pixelSize = 40;
    return s;
}

TEST(GlyphLayout, KnownStringGivesOneQuadPerCharacterWithAdvancesAndLines) {
    auto run = TextCache::Glyphs("AV Wa\nbb", At40());
    ASSERT_TRUE(run->atlas);
    ASSERT_EQ(run->glyphs.size(), 7u);  // the line break is no character
    EXPECT_EQ(run->lines, 2);
    // The expected characters in order with the line break left out, so indices 0 to 4 are the
    // first line and 5 and 6 the second.
    const char* chars = "AV Wabb";
    for (size_t i = 0; i < run->glyphs.size(); ++i) {
        const GlyphQuad& g = run->glyphs[i];
        EXPECT_EQ(g.codepoint, uint32_t(chars[i]));
        // A space keeps its place in the run and its advance but has nothing to draw.
        EXPECT_EQ(g.visible, chars[i] != ' ') << i;
        EXPECT_EQ(g.line, i < 5 ? 0 : 1) << i;
        EXPECT_GT(g.advance, 5.0f) << i;
        if (g.visible) {
            // The ink lies inside the block and reaches the baseline's neighbourhood.
            EXPECT_GE(g.rect.x, -2.0f) << i;
            EXPECT_LE(g.rect.x + g.rect.width, float(run->width) + 2) << i;
            EXPECT_LE(g.rect.y, g.baseline) << i;
            EXPECT_NEAR(g.rect.y + g.rect.height, g.baseline, 2.0f) << i;
        }
    }
    // Each character's ink sits over its own advance.
    for (const GlyphQuad& g : run->glyphs)
        if (g.visible) {
            // Ink may overhang its pen cell a little, hence the 3 pixels allowed on each side.
            EXPECT_GE(g.rect.x, g.penX - 3);
            EXPECT_LE(g.rect.x + g.rect.width, g.penX + g.advance + 3);
        }
    // The pair "AV" is laid out as the font sets it: never wider than "A" alone puts it.
    EXPECT_LE(run->glyphs[1].penX, TextCache::Measure("A", At40()).x + 0.01f);
    // The first line's pens add up to the width the label layout measures for it.
    const GlyphQuad& last = run->glyphs[4];
    // The pens come from the glyph path and the width from the measuring path; the two must agree,
    // or effects would shift text away from the plain label.
    EXPECT_NEAR(last.penX + last.advance, TextCache::Measure("AV Wa", At40()).x, 2.0f);
    // The second line starts again at the left, one line further down.
    EXPECT_NEAR(run->glyphs[5].penX, 0, 0.01f);
    // The block starts at 0, so the bottom of the first line is also the line's height, which is
    // how far the baseline moves down.
    EXPECT_NEAR(run->glyphs[5].baseline - run->glyphs[0].baseline, float(run->lineBottoms[0]), 3.0f);
    EXPECT_NEAR(run->glyphs[6].penX, run->glyphs[5].advance, 3.0f);
}

TEST(GlyphLayout, WrappingAndEmptyText) {
    TextSettings s = At40();
    const float one = TextCache::Measure("Hello", s).x;
    // One and a half times the width of "Hello" holds the first word but not both, so the break
    // must fall at the space.
    s.wrapWidth = int(one * 1.5f);
    auto run = TextCache::Glyphs("Hello world", s);
    ASSERT_EQ(run->lines, 2);
    // "world" (the glyphs after the space) starts the second line at the left edge.
    const GlyphQuad* w = nullptr;
    // The text has a single 'w', so this finds the first glyph of the second word wherever the
    // space is counted.
    for (const GlyphQuad& g : run->glyphs)
        if (g.codepoint == 'w') w = &g;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->line, 1);
    EXPECT_NEAR(w->penX, 0, 0.01f);

    // An empty string gives a run without glyphs, and spaces give glyphs without ink. Neither has
    // an atlas, so a run's atlas can be null even when its glyph list is not empty.
    auto empty = TextCache::Glyphs("", At40());
    EXPECT_TRUE(empty->glyphs.empty());
    EXPECT_FALSE(empty->atlas);
    auto spaces = TextCache::Glyphs("   ", At40());
    EXPECT_EQ(spaces->glyphs.size(), 3u);
    EXPECT_FALSE(spaces->atlas);
}

// The members are public because the effect cases further down call InkOf from lambdas that lie
// outside the class.
class TextEffectsDraw : public ui_test::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // Screen and canvas reference are both 400 x 400, so one canvas unit is one pixel and the
        // tests can state distances in either.
        Screen::SetSize(400, 400);
        canvas = UiFactory::CreateCanvas("Canvas", RenderMode::ScreenSpaceOverlay, nullptr, {400, 400});
        // Made before the text, so it is drawn behind it, and it covers the whole canvas so that
        // any pixel that is not grey belongs to the text or its effect.
        UiFactory::CreateImage("Back", canvas->transform(), "", {0, 0}, {400, 400}, kGrey);
        text = UiFactory::CreateText("Title", canvas->transform(), "WWWWWWWW", 40, {0, 0}, {380, 120},
                                     TextAnchor::MiddleCenter, Color::white());
    }
    // The frame comes first so that changes made since the last drawing are taken in before the
    // picture is captured.
    Bitmap Draw() {
        host().RunFrame();
        Bitmap img;
        Graphics::Capture(img);
        return img;
    }
    static bool IsGrey(Color c) { return std::fabs(c.r - kGrey.r) < 0.03f && std::fabs(c.g - kGrey.g) < 0.03f && std::fabs(c.b - kGrey.b) < 0.03f; }
    // Ink: pixels that are not the background.
    struct Ink {
        // The edges start beyond any picture, so the first ink pixel replaces them. Without ink
        // they stay there, with left greater than right, so the count should be looked at before
        // an edge is used.
        int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    // Looks at columns x0 up to but not including x1 over the full height; the default range is
    // the full width of the test screen.
    static Ink InkOf(const Bitmap& img, int x0 = 0, int x1 = 400) {
        Ink k;
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (!IsGrey(img.GetColor(x, y))) {
                    ++k.count;
                    k.left = std::min(k.left, x);
                    k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y);
                    k.bottom = std::max(k.bottom, y);
                }
        return k;
    }
    // Counts pixels whose three channel differences add up to more than 0.1, which passes over
    // slight rounding. The loops follow a's size, so b must be at least as large.
    static int Differing(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                Color p = a.GetColor(x, y), q = b.GetColor(x, y);
                if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f) ++n;
            }
        return n;
    }
    // Far enough from the white, black, red and blue drawn here that none of them is taken for
    // background.
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(TextEffectsDraw, GlyphsLandWhereTheLabelPictureDraws) {
    const Ink plain = InkOf(Draw());
    ASSERT_GT(plain.count, 200);
    // A curve that stays flat moves nothing: the glyph path draws the label's picture.
    auto* curver = text->gameObject()->AddComponent<TextCurver>();
    // The curve is zero along its whole length, so the effect is present and switches the drawing
    // path but offsets nothing.
    curver->VertexCurve = AnimationCurve::Linear(0, 0, 1, 0);
    const Ink glyphs = InkOf(Draw());
    EXPECT_NEAR(glyphs.left, plain.left, 1);
    EXPECT_NEAR(glyphs.right, plain.right, 1);
    EXPECT_NEAR(glyphs.top, plain.top, 1);
    EXPECT_NEAR(glyphs.bottom, plain.bottom, 1);
    // The edges must match to a pixel, while the count may differ by a tenth, since soft glyph
    // edges can fall differently on the two paths.
    EXPECT_NEAR(glyphs.count, plain.count, plain.count / 10);
}

struct EffectCase {
    const char* what;
    // add puts the configured component on the label's object; check then gets the pictures from
    // before and after.
    std::function<void(GameObject*)> add;
    std::function<void(const Bitmap& plain, const Bitmap& drawn)> check;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.what; }

class EachEffect : public TextEffectsDraw, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EachEffect, ChangesThePicture) {
    const Bitmap plain = Draw();
    GetParam().add(text->gameObject());
    const Bitmap drawn = Draw();
    // A general floor for each effect: an effect that draws nothing new fails here, before its own
    // check looks at the details.
    EXPECT_GT(Differing(plain, drawn), 100) << GetParam().what;
    GetParam().check(plain, drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EachEffect,
    ::testing::Values(
        EffectCase{"an arch lifts the middle above the ends",
                   [](GameObject* go) {
                       auto* c = go->AddComponent<TextCurver>();
                       // The curve rises from 0 to 1 at half the width and falls back, and the
                       // scale of 30 turns its peak into 30 pixels. The check asks for more than
                       // 15 in the middle columns, since those glyphs lie around the peak and not
                       // all on it.
                       c->VertexCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
                       c->CurveScale = 30;
                   },
                   [](const Bitmap& plain, const Bitmap& drawn) {
                       // Captures have y down: a smaller top is higher on screen.
                       const auto mid = TextEffectsDraw::InkOf(drawn, 180, 220), end = TextEffectsDraw::InkOf(drawn, 0, 80);
                       const auto plainMid = TextEffectsDraw::InkOf(plain, 180, 220);
                       EXPECT_LT(mid.top, plainMid.top - 15);
                       EXPECT_GT(end.top, mid.top + 10);
                   }},
        EffectCase{"an outline and its drop copy darken around and below the text",
                   [](GameObject* go) {
                       auto* o = go->AddComponent<OutLineQoh>();
                       // This colour is given in steps of 0 to 255, unlike the gradient's colours
                       // below, which run from 0 to 1.
                       o->settings.effectColor = {0, 0, 0, 255};
                       o->settings.effectDistance = {2, -2};
                   },
                   [](const Bitmap& plain, const Bitmap& drawn) {
                       const auto before = TextEffectsDraw::InkOf(plain), after = TextEffectsDraw::InkOf(drawn);
                       // The drop copy hangs 0.12 x 40 units (about 5 pixels) below the text.
                       EXPECT_GE(after.bottom, before.bottom + 5);
                       EXPECT_LE(after.left, before.left - 1);
                       int dark = 0;
                       for (int y = 0; y < drawn.height(); ++y)
                           for (int x = 0; x < drawn.width(); ++x) dark += drawn.GetColor(x, y).r < 0.1f ? 1 : 0;
                       // White text on mid grey has no pixel this dark, so the dark ones come from
                       // the outline and the drop copy.
                       EXPECT_GT(dark, 200);
                   }},
        EffectCase{"the gradient runs from the top colour down to the bottom colour",
                   [](GameObject* go) {
                       auto* g = go->AddComponent<TextColor3Qoh>();
                       g->settings.topColor = {1, 0, 0, 1};
                       g->settings.bottomColor = {0, 0, 1, 1};
                       g->settings.shadowPosList = {{0, 0}};  // the gradient and thin outline only
                       g->settings.effectDistance = {0, 0};
                   },
                   [](const Bitmap&, const Bitmap& drawn) {
                       // Neither grey nor white passes these limits: grey has too little red or
                       // blue, and white too much of the other. Only pixels near the two ends of
                       // the gradient are counted.
                       int red = 0, blue = 0;
                       for (int y = 0; y < drawn.height(); ++y)
                           for (int x = 0; x < drawn.width(); ++x) {
                               Color c = drawn.GetColor(x, y);
                               red += c.r > 0.7f && c.b < 0.3f ? 1 : 0;
                               blue += c.b > 0.7f && c.r < 0.3f ? 1 : 0;
                           }
                       EXPECT_GT(red, 30);
                       EXPECT_GT(blue, 30);
                   }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TextEffectsDraw, GradientSpansTheWholeTextNotEachLine) {
    text->setText("WW\nWW");
    // The box is made taller so that both lines have room.
    text->rectTransform()->setSizeDelta({380, 200});
    auto* g = text->gameObject()->AddComponent<TextColor3Qoh>();
    g->settings.topColor = {1, 0, 0, 1};
    g->settings.bottomColor = {0, 0, 1, 1};
    g->settings.shadowPosList = {};
    const Bitmap img = Draw();
    const Ink ink = InkOf(img);
    ASSERT_GT(ink.count, 100);
    // Mean colour of the ink in the top and bottom quarter of the whole block.
    auto mean = [&](int y0, int y1) {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = ink.left; x <= ink.right; ++x)
                if (Color c = img.GetColor(x, y); !IsGrey(c)) {
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                    ++n;
                }
        return n ? Color{sum.r / float(n), sum.g / float(n), sum.b / float(n), 1} : sum;
    };
    // The quarters are taken from the ink of both lines together. In an even gradient over that
    // height the top quarter averages an eighth of the way down, about 0.88 red and 0.13 blue, and
    // the bottom quarter the reverse.
    const int quarter = (ink.bottom - ink.top) / 4;
    const Color top = mean(ink.top, ink.top + quarter), bottom = mean(ink.bottom - quarter, ink.bottom);
    EXPECT_GT(top.r, 0.7f);
    EXPECT_LT(top.b, 0.3f);
    EXPECT_GT(bottom.b, 0.7f);
    EXPECT_LT(bottom.r, 0.3f);
}

TEST_F(TextEffectsDraw, WavePopsCharactersInLeftToRightThenHoldsStill) {
    auto* wave = text->gameObject()->AddComponent<TM_WaveScale>();
    // A flat curve keeps the characters at their height, so only the scaling changes the ink.
    wave->VertexCurve2 = AnimationCurve::Linear(0, 0, 1, 0);
    wave->SetParameters(0.3f, 0.1f, 1.7f);
    const Ink before = InkOf(Draw());  // not animated yet: the text as it is
    ASSERT_GT(before.count, 200);
    wave->Animate();
    const Ink start = InkOf(Draw());
    EXPECT_LT(start.count, before.count / 4);  // all but the first character still collapsed
    host().AdvanceSeconds(0.35);
    const Ink part = InkOf(Draw());
    // The left characters are out, the right ones not yet.
    const int bakes = text->effectBakes();
    EXPECT_GT(part.count, start.count);
    EXPECT_LT(part.right, before.right - 20);
    host().AdvanceSeconds(1.2);
    const Ink done = InkOf(Draw());
    // Once finished, the text must be back at its plain size and place, not merely close to full
    // scale.
    EXPECT_NEAR(done.count, before.count, before.count / 10);
    EXPECT_NEAR(done.right, before.right, 1);
    // Still again: drawn into one picture once, then reused.
    Draw();
    Draw();
    // The drawing that gave the finished ink and the two after it share one bake.
    EXPECT_EQ(text->effectBakes(), bakes + 1);
}

TEST_F(TextEffectsDraw, StillEffectIsDrawnOnceUntilTheTextChanges) {
    auto* o = text->gameObject()->AddComponent<OutLineQoh>();
    o->settings.effectColor = {0, 0, 0, 255};
    Draw();
    Draw();
    Draw();
    EXPECT_EQ(text->effectBakes(), 1);
    text->setText("Other");
    Draw();
    EXPECT_EQ(text->effectBakes(), 2);
    // The field is written directly, with no setter to announce it, so the change has to be
    // noticed when the text is next drawn.
    o->settings.offsets = {{0, 0}};
    Draw();
    EXPECT_EQ(text->effectBakes(), 3);
    // A disabled effect leaves the plain label.
    o->setEnabled(false);
    Draw();
    EXPECT_EQ(text->effectBakes(), 3);
}

class WorldTextEffects : public testing_support::EngineTest {};

TEST_F(WorldTextEffects, TextInTheWorldBendsAndIsOutlinedToo) {
    render_test::MakeCamera(400, 400, Color::black());
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<TextRenderer>();
    label->setFontSize(40);
    label->setCharacterSize(1);  // 0.4 units: 40 pixels
    label->setText("WWWWWWWW");
    // Returns the topmost row with bright ink between the two columns, or the picture's height if
    // there is none; the assertion below on 400 therefore proves that the text was drawn at all.
    auto ink = [](const Bitmap& img, int x0, int x1) {
        int top = img.height();
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (img.GetColor(x, y).r > 0.5f) top = std::min(top, y);
        return top;
    };
    host().RunFrame();
    const Bitmap plain = render_test::Capture();
    const int plainMid = ink(plain, 190, 210);
    ASSERT_LT(plainMid, 400);
    auto* curve = go->AddComponent<TextCurver>();
    curve->VertexCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    // Forty pixels for 0.4 units makes 100 pixels to a unit, so effect distances are far smaller
    // numbers here than on the canvas.
    curve->CurveScale = 0.3f;  // local units: 30 pixels
    host().RunFrame();
    const Bitmap bent = render_test::Capture();
    EXPECT_LT(ink(bent, 190, 210), plainMid - 15);
    // Still from the second drawing on: kept as one picture.
    EXPECT_LT(ink(render_test::Capture(), 190, 210), plainMid - 15);
    render_test::Capture();
    EXPECT_EQ(label->effectBakes(), 1);
    // An outline in local units: 0.03 units are 3 pixels around every glyph.
    curve->setEnabled(false);
    auto* outline = go->AddComponent<OutLineQoh>();
    outline->settings.effectColor = {0, 0, 255, 255};
    outline->settings.effectDistance = {0.03f, -0.03f};
    outline->settings.offsets = {{0, 0}};
    host().RunFrame();
    const Bitmap outlined = render_test::Capture();
    // Blue without red leaves out both the white glyphs and the black background, so what is
    // counted is the outline.
    int blue = 0;
    for (int y = 0; y < outlined.height(); ++y)
        for (int x = 0; x < outlined.width(); ++x) blue += outlined.GetColor(x, y).b > 0.6f && outlined.GetColor(x, y).r < 0.3f ? 1 : 0;
    EXPECT_GT(blue, 200);
}

}  // namespace
