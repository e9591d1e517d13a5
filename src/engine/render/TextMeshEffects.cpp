/*
 * Bends a text's quads along a curve and builds outlines, drop copies and gradients on its vertex
 * stream. The stream effects work in a pooled list and copy the result back. They rest on
 * ApplyShadow, which turns a range into the shadow and appends the untouched vertices behind it,
 * so the text itself stays last and is drawn on top.
 */
#include "engine/render/TextMeshEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamped before the cast, so values outside 0 to 1 saturate and do not wrap; 0.5 gives 127.5,
// rounded to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color32 ToBytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

void BendAlongCurve(TextGeometry& text, const AnimationCurve& curve, float scale) {
    if (text.empty() || text.characters.empty()) return;
    // The span is read but not updated, so a second bender on the same text still measures against
    // the unbent width.
    const float minX = text.minX;
    const float width = text.maxX - minX;
    if (width <= 0) return;
    for (const TextCharacter& ch : text.characters) {
        if (!ch.visible) continue;
        Vector3* v = &text.quads[size_t(ch.firstVertex)];
        const float midX = (v[0].x + v[2].x) / 2;
        const Vector3 origin{midX, ch.baseline, 0};
        for (int i = 0; i < 4; ++i) v[i] = v[i] - origin;
        // Place along the text from 0 to 1: in a text from 0 to 200, a character from 40 to 60 has
        // its middle at 50 and reads the curve at 0.25. The second point just beside it gives the
        // slope.
        const float x0 = (midX - minX) / width;
        const float x1 = x0 + 0.0001f;
        const float y0 = curve.Evaluate(x0) * scale;
        const float y1 = curve.Evaluate(x1) * scale;
        Vector3 t{x1 * width + minX - midX, y1 - y0, 0};
        const float len = std::sqrt(t.x * t.x + t.y * t.y);
        t = len > 0.00001f ? Vector3{t.x / len, t.y / len, 0} : Vector3{0, 0, 0};
        float angle = std::acos(std::clamp(t.x, -1.0f, 1.0f)) * 57.29578f;
        // acos carries no sign, so a falling slope is turned into the matching clockwise angle. A
        // level one becomes 360, which is no turn.
        if (!(y1 - y0 > 0)) angle = 360 - angle;
        const float rad = angle * 0.017453292f;
        const float c = std::cos(rad), s = std::sin(rad);
        // Turned about its baseline middle, then lifted to the curve.
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = v[i];
            v[i] = Vector3{p.x * c - p.y * s, p.x * s + p.y * c + y0, p.z} + origin;
        }
    }
}

void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float dx, float dy,
                 bool useGraphicAlpha) {
    for (size_t i = start; i < end; ++i) {
        // Held by value because push_back may reallocate the vector; indexing verts[i] afterwards
        // is still valid.
        UIVertex vt = verts[i];
        verts.push_back(vt);
        vt.position.x += dx;
        vt.position.y += dy;
        Color32 c = color;
        if (useGraphicAlpha) c.a = uint8_t((int(c.a) * int(verts[i].color.a)) / 255);
        vt.color = c;
        verts[i] = vt;
    }
}

void ApplyOutline(std::vector<UIVertex>& stream, const OutlineSettings& s, float fontSize) {
    auto list = ListPool<UIVertex>::Get();
    *list = stream;
    list->reserve(stream.size() * std::max<size_t>(1, s.offsets.size()) * 5);
    const Vector2 e = s.effectDistance;
    size_t start = 0;
    for (const Vector2& o : s.offsets) {
        // At font size 50 the factor is 1, so an offset of -6 moves the copy by 6 units; at 25 it
        // moves by 3.
        const float b = o.x * fontSize * 0.02f, c = o.y * fontSize * 0.02f;
        size_t end = list->size();
        if (o.x != 0 || o.y != 0) {
            ApplyShadow(*list, s.effectColor, start, end, b, c, s.useGraphicAlpha);
            start = end;
            end = list->size();
        }
        // Each of the four passes takes only the untouched tail left by the one before. With the
        // default offsets a character's one quad becomes 5 after the first offset and 10 after the
        // second.
        ApplyShadow(*list, s.effectColor, start, list->size(), b + e.x, c + e.y, s.useGraphicAlpha);
        const size_t s1 = list->size();
        ApplyShadow(*list, s.effectColor, end, list->size(), b + e.x, c - e.y, s.useGraphicAlpha);
        const size_t s2 = list->size();
        ApplyShadow(*list, s.effectColor, s1, list->size(), b - e.x, c + e.y, s.useGraphicAlpha);
        start = list->size();
        ApplyShadow(*list, s.effectColor, s2, list->size(), b - e.x, c - e.y, s.useGraphicAlpha);
    }
    stream = *list;
    ListPool<UIVertex>::Release(list);
}

void ApplyGradientOutline(std::vector<UIVertex>& stream, const GradientOutlineSettings& s, float fontSize) {
    if (stream.empty()) return;
    float top = stream.front().position.y, bottom = top;
    for (const UIVertex& v : stream) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    const Color32 tc = ToBytes(s.topColor), bc = ToBytes(s.bottomColor);
    const float range = top - bottom;
    for (UIVertex& v : stream) {
        // A text without height takes the top colour throughout, which also avoids dividing by 0.
        // The gradient replaces the glyphs' own colours, alpha included.
        const float a = range > 0 ? std::clamp((v.position.y - bottom) / range, 0.0f, 1.0f) : 1.0f;
        auto mix = [a](uint8_t lo, uint8_t hi) { return uint8_t(std::lround(float(lo) + (float(hi) - float(lo)) * a)); };
        v.color = {mix(bc.r, tc.r), mix(bc.g, tc.g), mix(bc.b, tc.b), mix(bc.a, tc.a)};
    }
    auto list = ListPool<UIVertex>::Get();
    *list = stream;
    list->reserve(stream.size() * std::max<size_t>(1, s.shadowPosList.size()) * 5);
    const Vector2 e = s.effectDistance;
    for (size_t k = 0; k < s.shadowPosList.size(); ++k) {
        const float b = s.shadowPosList[k].x * fontSize * 0.02f, c = s.shadowPosList[k].y * fontSize * 0.02f;
        if (k == 0) {
            // Unlike ApplyOutline, each pass shifts the whole list so far and thus doubles it: 4
            // passes give 16 quads a character, and the default lists bring that to 128.
            for (Vector2 d : {Vector2{e.x, e.y}, Vector2{e.x, -e.y}, Vector2{-e.x, e.y}, Vector2{-e.x, -e.y}})
                ApplyShadow(*list, s.effectColor, 0, list->size(), b + d.x, c + d.y, s.useGraphicAlpha);
        } else if (k == 1) {
            if (s.colorList.size() > 1) ApplyShadow(*list, s.colorList[1], 0, list->size(), b, c, s.useGraphicAlpha);
            // This offset is used as it stands, without the font size factor.
            ApplyShadow(*list, s.middleoutline, 0, list->size(), s.middleoutlineoffset.x, s.middleoutlineoffset.y,
                        s.useGraphicAlpha);
        } else if (k == 2) {
            if (s.colorList.size() > 2) ApplyShadow(*list, s.colorList[2], 0, list->size(), b, c, s.useGraphicAlpha);
        }
    }
    stream = *list;
    ListPool<UIVertex>::Release(list);
}

}  // namespace engine
