#include "ui/DialogIcons.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace tamrik {

using engine::Bitmap;
using engine::Color;
using engine::Sprites;
using engine::Vector2;
namespace paint = engine::paint;

namespace {

constexpr int kSize = 160;
constexpr float kS = float(kSize);

// The round badge: a soft shadow, a dark rim, a body lit from above and a gloss.
void Badge(Bitmap& img, Color base) {
    const Vector2 c{kS * 0.5f, kS * 0.5f - 3};
    const float r = kS * 0.43f;
    paint::Fill(
        img, [=](Vector2 p) { return paint::Circle(p, c + Vector2{0, 5}, r + 4); },
        [=](Vector2 p, float) {
            const float d = (p - (c + Vector2{0, 5})).magnitude() - r + 4;
            return Color(0, 0, 0, 0.3f * (1.0f - paint::Smooth(-6, 8, d)));
        });
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, paint::Darken(base, 0.4f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r - 6); }, [=](Vector2 p, float) {
        return paint::Mix(paint::Lighten(base, 0.3f), paint::Darken(base, 0.1f), (p.y - (c.y - r)) / (2 * r));
    });
    paint::Fill(img, [=](Vector2 p) { return paint::Ellipse(p, c + Vector2{0, -r * 0.45f}, {r * 0.62f, r * 0.34f}); },
                Color(1, 1, 1, 0.18f));
}

// A white sign with a drop shadow.
void Glyph(Bitmap& img, const paint::Sdf& shape) {
    paint::Fill(img, [&](Vector2 p) { return shape(p - Vector2{0, 3}); }, Color(0, 0, 0, 0.28f));
    paint::Fill(img, shape, Color::white());
}

// The small badge at the lower right: a disc with a white border and a white mark.
void Corner(Bitmap& img, Color color, const paint::Sdf& mark) {
    const Vector2 c{kS * 0.78f, kS * 0.76f};
    const float r = kS * 0.17f;
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c + Vector2{0, 3}, r + 4); }, Color(0, 0, 0, 0.3f));
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r + 4); }, Color::white());
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, r); }, color);
    paint::Fill(img, mark, Color::white());
}

paint::Sdf Tick() {
    const Vector2 c{kS * 0.78f, kS * 0.76f};
    return [c](Vector2 p) {
        return paint::Union(paint::Segment(p, c + Vector2{-13, 1}, c + Vector2{-4, 10}, 4.5f),
                            paint::Segment(p, c + Vector2{-4, 10}, c + Vector2{13, -9}, 4.5f));
    };
}

paint::Sdf Cross() {
    const Vector2 c{kS * 0.78f, kS * 0.76f};
    return [c](Vector2 p) {
        return paint::Union(paint::Segment(p, c + Vector2{-10, -10}, c + Vector2{10, 10}, 4.5f),
                            paint::Segment(p, c + Vector2{10, -10}, c + Vector2{-10, 10}, 4.5f));
    };
}

// One link of a chain: the outline of a pill from a to b.
paint::Sdf Link(Vector2 a, Vector2 b, float radius, float band) {
    return [=](Vector2 p) { return std::fabs(paint::Segment(p, a, b, radius)) - band * 0.5f; };
}

paint::Sdf Envelope() {
    return [](Vector2 p) {
        const float body = paint::RoundedBox(p, {80, 80}, {42, 30}, 7);
        // The flap's fold, cut out of the body.
        const float fold = paint::Union(paint::Segment(p, {42, 56}, {80, 86}, 3.0f), paint::Segment(p, {80, 86}, {118, 56}, 3.0f));
        return paint::Subtract(body, fold);
    };
}

paint::Sdf ChainLinked() {
    return [](Vector2 p) {
        return paint::Union(Link({52, 108}, {76, 84}, 17, 9)(p), Link({84, 76}, {108, 52}, 17, 9)(p));
    };
}

paint::Sdf ChainBroken() {
    return [](Vector2 p) {
        float d = paint::Union(Link({46, 114}, {64, 96}, 17, 9)(p), Link({96, 64}, {114, 46}, 17, 9)(p));
        // Sparks where the links parted.
        d = paint::Union(d, paint::Segment(p, {70, 62}, {62, 50}, 3.0f));
        d = paint::Union(d, paint::Segment(p, {90, 98}, {98, 110}, 3.0f));
        d = paint::Union(d, paint::Segment(p, {66, 76}, {54, 72}, 3.0f));
        return paint::Union(d, paint::Segment(p, {94, 84}, {106, 88}, 3.0f));
    };
}

// Signal arcs rising from a dot, inside a quarter turn around straight up.
paint::Sdf Signal() {
    const Vector2 o{80, 112};
    return [o](Vector2 p) {
        const Vector2 v = p - o;
        const float dist = v.magnitude();
        const float wedge = std::fabs(v.x) - (-v.y);  // inside while |x| < -y (above the dot, 45 degrees each side)
        float d = paint::Circle(p, o, 9);
        for (float r : {32.0f, 54.0f}) d = paint::Union(d, paint::Intersect(std::fabs(dist - r) - 5.5f, wedge * 0.7071f));
        return d;
    };
}

paint::Sdf Cloud() {
    return [](Vector2 p) {
        float d = paint::Circle(p, {60, 90}, 21);
        d = paint::Union(d, paint::Circle(p, {84, 74}, 28));
        d = paint::Union(d, paint::Circle(p, {108, 92}, 19));
        return paint::Union(d, paint::RoundedBox(p, {84, 100}, {44, 12}, 10));
    };
}

paint::Sdf Bolt() {
    return [](Vector2 p) {
        const std::vector<Vector2> bolt = {{92, 30}, {52, 88}, {78, 88}, {66, 132}, {110, 68}, {84, 68}, {98, 30}};
        return paint::Polygon(p, bolt) - 2.0f;
    };
}

void Draw(const char* name, Color base, paint::Sdf glyph, Color cornerColor = Color(0, 0, 0, 0),
              paint::Sdf corner = nullptr, std::function<void(Bitmap&)> extra = nullptr) {
    Sprites::RegisterSprite(name, kSize, kSize, [=](Bitmap& img) {
        Badge(img, base);
        Glyph(img, glyph);
        if (extra) extra(img);
        if (corner) Corner(img, cornerColor, corner);
    });
}

}  // namespace

void DialogIcons::Register() {
    // Registered once after each reset of the sprite registry.
    if (engine::Sprites::IsRegistered(kMailSent)) return;
    const Color green = paint::Hex(0x2FA52E), red = paint::Hex(0xE0403A);
    const Color blue = paint::Hex(0x2A8CF0), orange = paint::Hex(0xF59A1B), grey = paint::Hex(0x7C88A6);
    Draw(kMailSent, blue, Envelope(), green, Tick());
    Draw(kLinked, blue, ChainLinked(), green, Tick());
    Draw(kUnlink, orange, ChainBroken());
    Draw(kUnlinked, grey, ChainBroken(), green, Tick());
    Draw(kLinkFailed, orange, ChainBroken(), red, Cross());
    // No signal: the arcs crossed out by a red bar with a white edge.
    Draw(kNoSignal, grey, Signal(), Color(0, 0, 0, 0), nullptr, [red](Bitmap& img) {
        auto bar = [](Vector2 p) { return paint::Segment(p, {46, 42}, {114, 118}, 6.0f); };
        paint::Fill(img, [&](Vector2 p) { return bar(p) - 4.0f; }, Color::white());
        paint::Fill(img, bar, red);
    });
    // The server did not answer: a cloud with an exclamation mark.
    Draw(kServerError, orange, Cloud(), Color(0, 0, 0, 0), nullptr, [orange](Bitmap& img) {
        const Color mark = paint::Darken(orange, 0.15f);
        paint::Fill(img, [](Vector2 p) { return paint::Segment(p, {84, 66}, {84, 88}, 5.5f); }, mark);
        paint::Fill(img, [](Vector2 p) { return paint::Circle(p, {84, 101}, 5.5f); }, mark);
    });
    Draw(kBoosters, paint::Hex(0x8E3FCF), Bolt());
}

}  // namespace tamrik
