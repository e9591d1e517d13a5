// Text geometry effects: bending along a curve, the outline and gradient passes, and the list
// pools they reuse.
#include <gtest/gtest.h>

#include "engine/render/TextMeshEffects.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TextMeshEffectsTest : public testing_support::EngineTest {};

// Characters of 10 x 20 side by side on the baseline, a space at `space`.
TextGeometry Line(int count, int space = -1) {
    TextGeometry g;
    for (int i = 0; i < count; ++i) {
        TextCharacter ch;
        ch.baseline = 0;
        if (i == space) {
            ch.visible = false;
        } else {
            ch.firstVertex = int(g.quads.size());
            const float x = float(i) * 10;
            g.quads.insert(g.quads.end(), {{x, 0, 0}, {x, 20, 0}, {x + 10, 20, 0}, {x + 10, 0, 0}});
        }
        g.characters.push_back(ch);
    }
    g.minX = 0;
    g.maxX = float(count) * 10;
    return g;
}

std::vector<UIVertex> Stream(int n) {
    std::vector<UIVertex> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)].position = {float(i), float(i % 3) * 10, 0};
    return v;
}

TEST_F(TextMeshEffectsTest, BendingLiftsEachCharacterToTheCurveAndLeavesSpacesAndEmptyTextsAlone) {
    TextGeometry empty;
    BendAlongCurve(empty, AnimationCurve::Smooth({{0, 0}, {1, 0}}), 1);
    EXPECT_TRUE(empty.empty());

    // A straight ramp: every character rises to the ramp at its middle and turns to 45 degrees.
    TextGeometry line = Line(5, 2);
    const TextGeometry before = line;
    BendAlongCurve(line, AnimationCurve::Linear(0, 0, 1, 50), 1);
    for (size_t c = 0; c < line.characters.size(); ++c) {
        const TextCharacter& ch = line.characters[c];
        if (!ch.visible) continue;
        const Vector3* v = &line.quads[size_t(ch.firstVertex)];
        const float mid = (before.quads[size_t(ch.firstVertex)].x + 5) / 50;
        const Vector3 centre = (v[0] + v[2]) * 0.5f;
        EXPECT_NEAR(centre.y, mid * 50 + 10 * std::cos(0.785398f), 0.05) << c;
        EXPECT_NEAR(v[3].y - v[0].y, 10 * std::sin(0.785398f), 0.01) << c;  // the bottom edge turned 45 degrees
    }
    EXPECT_EQ(line.quads.size(), before.quads.size());

    // A flat curve leaves the characters where they were.
    TextGeometry flat = Line(3);
    BendAlongCurve(flat, AnimationCurve::Smooth({{0, 0}, {1, 0}}), 2);
    for (size_t i = 0; i < flat.quads.size(); ++i) {
        EXPECT_NEAR(flat.quads[i].x, Line(3).quads[i].x, 1e-4);
        EXPECT_NEAR(flat.quads[i].y, Line(3).quads[i].y, 1e-4);
    }
}

TEST_F(TextMeshEffectsTest, OutlinesMultiplyTheStreamAsTheirPassesSay) {
    struct Case {
        std::vector<Vector2> offsets;
        size_t factor;
    };
    for (const Case& c : std::vector<Case>{{{{0, 0}, {0, -6}}, 10}, {{{0, 0}}, 5}, {{{0, -6}}, 6}}) {
        std::vector<UIVertex> s = Stream(6);
        OutlineSettings settings;
        settings.offsets = c.offsets;
        ApplyOutline(s, settings, 30);
        EXPECT_EQ(s.size(), 6 * c.factor);
        // The text itself is drawn last, where it was, in its own colour.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(s[s.size() - 6 + size_t(i)].position.x, float(i));
            EXPECT_EQ(s[s.size() - 6 + size_t(i)].color, Color32{});
        }
    }
    // The first vertex carries the first pass's colour with the graphic's alpha.
    std::vector<UIVertex> s = Stream(6);
    s[0].color.a = 128;
    OutlineSettings settings;
    settings.offsets = {{0, 0}};
    ApplyOutline(s, settings, 30);
    EXPECT_EQ(s[0].color.a, 128 * 128 / 255);
}

TEST_F(TextMeshEffectsTest, TheGradientSpansTheWholeTextAndTheThickOutlineGrowsItAHundredAndTwentyEightTimes) {
    std::vector<UIVertex> s = Stream(6);
    GradientOutlineSettings settings;
    ApplyGradientOutline(s, settings, 30);
    ASSERT_EQ(s.size(), 6u * 128);
    const size_t text = s.size() - 6;
    // On top: the text with the gradient, the highest vertex in the top colour, the lowest in the bottom.
    EXPECT_EQ(s[text + 2].color, (Color32{242, 252, 227, 255}));
    EXPECT_EQ(s[text + 0].color, (Color32{163, 225, 103, 255}));
    std::vector<UIVertex> none;
    ApplyGradientOutline(none, settings, 30);
    EXPECT_TRUE(none.empty());
}

TEST_F(TextMeshEffectsTest, ReleasingAListTwiceLogsOnceAndKeepsBoth) {
    ObjectPool<std::vector<int>> pool(nullptr, [](std::vector<int>& l) { l.clear(); });
    auto a = pool.Get();
    a->push_back(3);
    pool.Release(a);
    EXPECT_TRUE(a->empty());
    pool.Release(a);
    EXPECT_EQ(m_log->Count(LogType::Error), 1);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.countActive(), 0);
}

}  // namespace
