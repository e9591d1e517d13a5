/*
 * Draws a text through the effect components enabled on its object and keeps the still result as
 * one picture. A draw lays the glyphs out as quads, lets each effect move the corners, turns the
 * quads into coloured vertices, then lets each effect add to or recolour those. While something
 * moves, the finished stream goes straight to the batch; otherwise it is rasterised into a picture
 * that later draws reuse. Reuse depends on a key folded from the text's inputs and each effect's
 * stateHash, so anything that changes the look has to reach that key.
 */
#include "engine/render/TextEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/tween/TweenEase.h"

namespace engine {

// Hashes the float's bit pattern, copied out with memcpy because reading it through an integer
// pointer would be undefined behaviour. Order counts, and 0.0 and -0.0 hash differently.
uint64_t TextMeshModifier::Mix(uint64_t h, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

// Folds in the four numbers of each key, then the key count. Wrap modes are left out because both
// benders read their curve through Clamped, which overrides them.
uint64_t TextMeshModifier::Mix(uint64_t h, const AnimationCurve& c) {
    for (const Keyframe& k : c.keys()) h = Mix(Mix(Mix(Mix(h, k.time), k.value), k.inTangent), k.outTangent);
    return Mix(h, float(c.length()));
}

namespace {
uint64_t MixColor(uint64_t h, Color32 c) {
    return (h ^ (uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24)) * 1099511628211ull;
}
constexpr uint64_t kSeed = 14695981039346656037ull;

// Clamped outside its keys, as both benders read it.
AnimationCurve Clamped(const AnimationCurve& c) {
    // Works on a copy, so the wrap modes set on the component's own curve stay as they are.
    AnimationCurve out = c;
    out.preWrapMode = CurveWrap::Once;
    out.postWrapMode = CurveWrap::Once;
    return out;
}
}  // namespace

namespace {

Color32 Times(Color32 a, Color32 b) {
    // A channel of 255 leaves the other one unchanged and 0 clears it. In between the division
    // truncates: 128 times 128 gives 16384 / 255 = 64.
    return {uint8_t(int(a.r) * int(b.r) / 255), uint8_t(int(a.g) * int(b.g) / 255), uint8_t(int(a.b) * int(b.b) / 255),
            uint8_t(int(a.a) * int(b.a) / 255)};
}

// Draws a stream of quads (four vertices each, corners in order around the quad) into a
// picture whose top-left corner is the local point (left, top), `scale` pixels a unit,
// sampling the atlas with bilinear filtering.
void Rasterise(Bitmap& out, const std::vector<UIVertex>& stream, const Bitmap& atlas, float left, float top, float scale) {
    const int W = out.width(), H = out.height();
    const int AW = atlas.width(), AH = atlas.height();
    // Coordinates past the edge repeat the border texel, so the filter below can ask for x = -1 or
    // x = AW without reading outside the atlas.
    auto texel = [&](int x, int y) -> uint32_t {
        x = std::clamp(x, 0, AW - 1);
        y = std::clamp(y, 0, AH - 1);
        return atlas.at(x, y);
    };
    struct P {
        float x, y, u, v;
        Color32 c;
    };
    auto tri = [&](const P& a, const P& b, const P& c) {
        // Twice the signed area. Its sign follows the winding and cancels out in the weights
        // below, so both windings fill. A triangle squeezed to nothing, such as a character not
        // yet popped in, stops here before anything divides by the area.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        const bool oneColour = a.c == b.c && b.c == c.c;
        for (int py = y0; py <= y1; ++py) {
            const float fy = float(py) + 0.5f;
            for (int px = x0; px <= x1; ++px) {
                const float fx = float(px) + 0.5f;
                // Barycentric weights of the pixel's centre, adding up to 1. A clearly negative
                // one means the centre lies outside the triangle.
                const float w0 = ((b.x - fx) * (c.y - fy) - (b.y - fy) * (c.x - fx)) / area;
                const float w1 = ((c.x - fx) * (a.y - fy) - (c.y - fy) * (a.x - fx)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                // Texel n has its centre at n + 0.5, hence the half taken off: a position of 2.5
                // texels becomes 2.0 and reads texel 2 alone, while 3.0 becomes 2.5 and averages
                // texels 2 and 3.
                const float u = (w0 * a.u + w1 * b.u + w2 * c.u) * float(AW) - 0.5f;
                const float v = (w0 * a.v + w1 * b.v + w2 * c.v) * float(AH) - 0.5f;
                const int iu = int(std::floor(u)), iv = int(std::floor(v));
                const float fu = u - float(iu), fv = v - float(iv);
                // Only the top byte of a texel is used, as coverage; the colour comes from the
                // vertices.
                const float alpha = float(texel(iu, iv) >> 24) * (1 - fu) * (1 - fv) + float(texel(iu + 1, iv) >> 24) * fu * (1 - fv) +
                                    float(texel(iu, iv + 1) >> 24) * (1 - fu) * fv + float(texel(iu + 1, iv + 1) >> 24) * fu * fv;
                if (alpha < 0.5f) continue;
                Color k;
                if (oneColour) {
                    k = a.c.ToColor();
                } else {
                    k = Color((w0 * float(a.c.r) + w1 * float(b.c.r) + w2 * float(c.c.r)) / 255.0f,
                              (w0 * float(a.c.g) + w1 * float(b.c.g) + w2 * float(c.c.g)) / 255.0f,
                              (w0 * float(a.c.b) + w1 * float(b.c.b) + w2 * float(c.c.b)) / 255.0f,
                              (w0 * float(a.c.a) + w1 * float(b.c.a) + w2 * float(c.c.a)) / 255.0f);
                }
                out.BlendPixel(px, py, k, alpha / 255.0f);
            }
        }
    };
    // The bound skips an incomplete quad at the end. Later quads blend over earlier ones, so the
    // order of the stream is the stacking order.
    for (size_t i = 0; i + 3 < stream.size(); i += 4) {
        P q[4];
        for (int k = 0; k < 4; ++k) {
            const UIVertex& v = stream[i + size_t(k)];
            // Local y points up while picture rows run down, so y is measured from the top edge:
            // with top = 10 and scale = 2, a corner at y = 7 lands at row 6.
            q[k] = {(v.position.x - left) * scale, (top - v.position.y) * scale, v.uv.x, v.uv.y, v.color};
        }
        tri(q[0], q[1], q[2]);
        tri(q[2], q[3], q[0]);
    }
}

// The text effects on `object` that are alive and enabled, in component order.
std::vector<TextMeshModifier*> EnabledEffects(const GameObject& object) {
    // These pointers are borrowed from the object's components, and the list is built anew for
    // each draw. Its order is the order in which the effects run.
    std::vector<TextMeshModifier*> effects;
    for (const auto& c : object.components())
        if (auto* m = dynamic_cast<TextMeshModifier*>(c.get()); m && m->alive() && m->enabled()) effects.push_back(m);
    return effects;
}

// What a kept picture of the text was drawn from, before the effects' own states: the glyphs,
// the text, its size on screen, its settings and how much of it shows.
uint64_t PictureKey(const GlyphRun* run, const std::string& text, const TextSettings& settings, float scale, float shownPixels) {
    // Scale enters in thousandths, so 1.0 and 1.0004 give the same term and 1.0006 a different
    // one.
    uint64_t key = (uint64_t(reinterpret_cast<uintptr_t>(run)) ^ uint64_t(std::hash<std::string>{}(text))) * 31 +
                   uint64_t(std::lround(scale * 1000));
    // The colour enters with its alpha forced to 1, so alpha has no influence on this term.
    key = key * 31 + (uint64_t(Bitmap::Pack(settings.color.WithAlpha(1))) ^ uint64_t(settings.pixelSize) << 32 ^
                      uint64_t(int(settings.style)) << 48 ^ uint64_t(settings.horizontal) << 56 ^
                      uint64_t(std::hash<std::string>{}(settings.font)));
    return key * 31 + uint64_t(std::lround(shownPixels));
}

// The characters as quads in local units relative to the block's bottom-left corner, y up;
// a character below the shown part is not visible.
TextGeometry CharacterQuads(const GlyphRun& run, const GlyphBlock& p, float scale) {
    const float top = p.h;
    TextGeometry g;
    g.characters.reserve(run.glyphs.size());
    g.quads.reserve(run.glyphs.size() * 4);
    bool anyX = false;
    for (const GlyphQuad& q : run.glyphs) {
        TextCharacter ch;
        // A character shows only if its whole rect fits in the shown rows, with half a pixel of
        // slack: with 30 rows shown, a rect ending at 30.5 stays and one ending at 31 is dropped
        // whole, not cut.
        ch.visible = q.visible && q.rect.y + q.rect.height <= p.shownPixels + 0.5f;
        ch.baseline = top - q.baseline / scale;
        // Set for invisible characters too, where it points at the next visible one's quad or past
        // the end, so `visible` must be checked before using it.
        ch.firstVertex = int(g.quads.size());
        if (ch.visible) {
            const float x0 = q.rect.x / scale, x1 = (q.rect.x + q.rect.width) / scale;
            // From glyph pixels, y down, to local units, y up: with top = 20 and scale = 2, a rect
            // at y = 4 and 10 high reaches from 18 down to 13.
            const float y1 = top - q.rect.y / scale, y0 = top - (q.rect.y + q.rect.height) / scale;
            g.quads.push_back({x0, y0, 0});
            g.quads.push_back({x0, y1, 0});
            g.quads.push_back({x1, y1, 0});
            g.quads.push_back({x1, y0, 0});
            // The first visible character sets both ends outright; otherwise the zero defaults
            // would stretch the span to 0. BendAlongCurve maps this span onto the curve.
            g.minX = anyX ? std::min(g.minX, x0) : x0;
            g.maxX = anyX ? std::max(g.maxX, x1) : x1;
            anyX = true;
        }
        // Invisible characters are listed as well, so index i means the same character here and in
        // run.glyphs, which ListVertices relies on.
        g.characters.push_back(ch);
    }
    return g;
}

// The visible characters' quads as vertices with their glyphs' colours and atlas places.
void ListVertices(const GlyphRun& run, const TextGeometry& g, std::vector<UIVertex>& stream) {
    stream.reserve(g.quads.size());
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        const TextCharacter& ch = g.characters[i];
        if (!ch.visible) continue;
        const GlyphQuad& q = run.glyphs[i];
        const Color32 k = Color32::From(q.color);
        // Corners are read from the geometry and not from the glyph's rect, which is how earlier
        // bends and pop-ins reach the vertices.
        const Vector3* v = &g.quads[size_t(ch.firstVertex)];
        const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, v0 = q.uv.y, v1 = q.uv.y + q.uv.height;
        // The glyph's bottom edge lies at the larger v in the atlas, so the bottom corners take v1
        // and the top corners v0.
        stream.push_back({v[0], k, {u0, v1}});
        stream.push_back({v[1], k, {u0, v0}});
        stream.push_back({v[2], k, {u1, v0}});
        stream.push_back({v[3], k, {u1, v1}});
    }
}

// The quads, moved to `at` and tinted by `col`, as two triangles each into the batch.
void AddToBatch(DrawContext& ctx, const std::vector<UIVertex>& stream, const Matrix4x4& mvp, Vector2 at, Color32 col) {
    for (size_t i = 0; i + 3 < stream.size(); i += 4) {
        int idx[4];
        for (int k = 0; k < 4; ++k) {
            const UIVertex& v = stream[i + size_t(k)];
            const Vector3 local{at.x + v.position.x, at.y + v.position.y, 0};
            // The tint is multiplied in per vertex here. A kept picture gets it when drawn, so a
            // change of `col` needs no new picture.
            idx[k] = ctx.AddVertex(DrawContext::Project(mvp, local), Times(v.color, col), v.uv);
        }
        ctx.AddTriangle(idx[0], idx[1], idx[2]);
        ctx.AddTriangle(idx[2], idx[3], idx[0]);
    }
}

// The quads drawn into a picture of whole pixels around them, with a pixel to spare on each
// side; `area` is set to the picture's place in local units.
Bitmap DrawInPicture(const std::vector<UIVertex>& stream, const Bitmap& atlas, float scale, Rect& area) {
    // Needs at least one vertex; Draw returns earlier for an empty stream.
    float x0 = stream.front().position.x, x1 = x0, y0 = stream.front().position.y, y1 = y0;
    for (const UIVertex& v : stream) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Edges snap outwards to whole pixels. With scale 2, x from 1.2 to 5.3 gives floor(1.4) = 1
    // and ceil(11.6) = 12, so left is 0.5, right is 6 and the picture is 11 pixels wide.
    const float left = std::floor(x0 * scale - 1) / scale, bottom = std::floor(y0 * scale - 1) / scale;
    const float right = std::ceil(x1 * scale + 1) / scale, upper = std::ceil(y1 * scale + 1) / scale;
    const int W = std::clamp(int(std::lround((right - left) * scale)), 1, 4096);
    const int H = std::clamp(int(std::lround((upper - bottom) * scale)), 1, 4096);
    Bitmap picture(W, H);
    Rasterise(picture, stream, atlas, left, upper, scale);
    area = {left, bottom, float(W) / scale, float(H) / scale};
    return picture;
}

// A kept picture at its place in the block drawn at `drawn`.
void DrawPicture(DrawContext& ctx, const TexturePtr& picture, const Matrix4x4& mvp, const Rect& drawn, const Rect& area,
                 Color32 col) {
    ctx.Use(picture, BlendMode::Alpha);
    ctx.AddQuad(mvp, {drawn.x + area.x, drawn.y + area.y, area.width, area.height}, {0, 0, 1, 1}, col);
}

}  // namespace

// Two humps of height 2, at a quarter and three quarters of the width, with 0 at both ends and in
// the middle. Zero tangents make the curve level at each key.
AnimationCurve DefaultBendCurve() {
    return AnimationCurve({{0, 0, 0, 0}, {0.25f, 2, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, 2, 0, 0}, {1, 0, 0, 0}});
}

void TextCurver::ModifyGeometry(TextGeometry& g, const TextMeshContext&) {
    BendAlongCurve(g, Clamped(VertexCurve), CurveScale);
}

uint64_t TextCurver::stateHash() const { return Mix(Mix(kSeed, VertexCurve), CurveScale); }

// The values are read at each draw, so a change during a pop-in applies at once, still counted
// from the same start time.
void TM_WaveScale::SetParameters(float newDuration, float newDelayPerCharacter, float newOvershoot) {
    duration = newDuration;
    delayPerCharacter = newDelayPerCharacter;
    overshoot = newOvershoot;
}

void TM_WaveScale::Animate() {
    // Nothing clears this flag again, so the bend remains after the pop-in has ended.
    m_started = true;
    // Must be the same clock that Draw puts in the context's `now`, since the two are subtracted.
    m_start = Time::unscaledTime();
}

void TM_WaveScale::ModifyGeometry(TextGeometry& g, const TextMeshContext& ctx) {
    // Noted even before Animate is called, because animating needs the count to tell when the last
    // character is done.
    m_characters = int(g.characters.size());
    if (!m_started) return;
    BendAlongCurve(g, Clamped(VertexCurve2), CurveScale);
    const float elapsed = ctx.now - m_start;
    for (size_t i = 0; i < g.characters.size(); ++i) {
        const TextCharacter& ch = g.characters[i];
        if (!ch.visible) continue;
        // Each character starts a little after the one before, and spaces take a turn too: with
        // the default delay and duration, character 10 starts at 0.3 s and is full size at 0.6 s.
        const float local = elapsed - delayPerCharacter * float(i);
        float p = 0;
        // A duration of 0 or less shows the character at once and keeps the division below from
        // meeting a zero. Before its turn p stays 0, which shrinks the quad to a point.
        if (local >= duration || duration <= 0) p = 1;
        else if (local > 0) p = TweenEasing::Evaluate(TweenEase::OutBack, local / duration, overshoot);
        if (p == 1) continue;
        Vector3* v = &g.quads[size_t(ch.firstVertex)];
        // A bent quad is turned, so its centre is taken from the bounds of all four corners.
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, v[k].x);
            x1 = std::max(x1, v[k].x);
            y0 = std::min(y0, v[k].y);
            y1 = std::max(y1, v[k].y);
        }
        // From the centre to where the bend put the corner, overshooting on the way.
        const Vector3 c{(x0 + x1) / 2, (y0 + y1) / 2, 0};
        for (int k = 0; k < 4; ++k) v[k] = Vector3{c.x + (v[k].x - c.x) * p, c.y + (v[k].y - c.y) * p, 0};
    }
}

bool TM_WaveScale::animating(float now) const {
    if (!m_started) return false;
    // The last character's start plus its own duration: 11 characters with the defaults give 0.03
    // * 10 + 0.3 = 0.6 s. The count comes from the latest geometry pass.
    const float end = delayPerCharacter * float(std::max(0, m_characters - 1)) + duration;
    return now - m_start < end;
}

// The start time is not mixed in: pictures are made only when no pop-in runs, so a replay with the
// same settings ends on the picture already kept. The started flag is, because an unstarted text
// is drawn unbent.
uint64_t TM_WaveScale::stateHash() const {
    uint64_t h = Mix(Mix(kSeed, VertexCurve2), CurveScale);
    h = Mix(Mix(Mix(h, delayPerCharacter), duration), overshoot);
    return Mix(h, m_started ? 1.0f : 0.0f);
}

void OutLineQoh::ModifyMesh(std::vector<UIVertex>& stream, const TextMeshContext& ctx) {
    ApplyOutline(stream, settings, ctx.fontSize);
}

// Covers every field of the settings. A new field that alters the outline must be mixed in too, or
// a still text would keep showing its old picture.
uint64_t OutLineQoh::stateHash() const {
    uint64_t h = MixColor(kSeed, settings.effectColor);
    h = Mix(Mix(h, settings.effectDistance.x), settings.effectDistance.y);
    h = Mix(h, settings.useGraphicAlpha ? 1.0f : 0.0f);
    for (Vector2 o : settings.offsets) h = Mix(Mix(h, o.x), o.y);
    return h;
}

void TextColor3Qoh::ModifyMesh(std::vector<UIVertex>& stream, const TextMeshContext& ctx) {
    ApplyGradientOutline(stream, settings, ctx.fontSize);
}

// Mixes both lists entry by entry, so changing a single drop position or colour also leads to a
// new picture.
uint64_t TextColor3Qoh::stateHash() const {
    const GradientOutlineSettings& s = settings;
    uint64_t h = Mix(Mix(Mix(Mix(kSeed, s.topColor.r), s.topColor.g), s.topColor.b), s.topColor.a);
    h = Mix(Mix(Mix(Mix(h, s.bottomColor.r), s.bottomColor.g), s.bottomColor.b), s.bottomColor.a);
    for (Vector2 p : s.shadowPosList) h = Mix(Mix(h, p.x), p.y);
    for (Color32 c : s.colorList) h = MixColor(h, c);
    h = MixColor(MixColor(h, s.middleoutline), s.effectColor);
    h = Mix(Mix(Mix(Mix(h, s.middleoutlineoffset.x), s.middleoutlineoffset.y), s.effectDistance.x), s.effectDistance.y);
    return Mix(h, s.useGraphicAlpha ? 1.0f : 0.0f);
}

bool EffectTextDrawer::Draw(GameObject* object, DrawContext& ctx, const Matrix4x4& mvp, Color32 col, float scale, float fontSize,
                            const std::string& text, const TextSettings& settings, const Place& place) {
    std::vector<TextMeshModifier*> effects = EnabledEffects(*object);
    if (effects.empty()) return false;
    // From here on the text counts as handled: the cases with nothing to draw return true, since
    // false would make the caller draw the plain label.
    if (!ctx.rasterises()) return true;
    if (text.empty()) return true;
    auto run = TextCache::Glyphs(text, settings);
    if (!run->atlas) return true;
    const GlyphBlock p = place(*run);
    if (!p.visible) return true;

    TextMeshContext mc;
    mc.fontSize = fontSize;
    mc.now = Time::unscaledTime();
    // While the text's size on screen changes (a scale tween) it is drawn afresh each frame
    // and kept as a picture again once the size holds.
    bool moving = std::fabs(scale - m_lastScale) > 1e-4f * scale;
    // The stored scale starts at 0, so a first draw at a positive scale counts as moving and the
    // picture is made at the second draw at the earliest. The tolerance is relative: at scale 2, a
    // change above 0.0002 counts.
    m_lastScale = scale;
    uint64_t key = PictureKey(run.get(), text, settings, scale, p.shownPixels);
    for (TextMeshModifier* m : effects) {
        moving = moving || m->animating(mc.now);
        // The multiplication after each XOR makes the effects' order count and keeps two equal
        // hashes from cancelling out.
        key = (key ^ m->stateHash()) * 1099511628211ull;
    }
    // The block's position is not in the key: the kept picture's rect is relative to the block's
    // corner, so a text that only changes place reuses its picture.
    const Rect drawn = {p.x, p.y, p.w, p.h};
    if (!moving && m_baked && key == m_bakedKey) {
        DrawPicture(ctx, m_baked, mvp, drawn, m_bakedRect, col);
        return true;
    }

    TextGeometry g = CharacterQuads(*run, p, scale);
    // All corner moves come before any mesh step, because the outline and gradient copies take
    // over the finished positions.
    for (TextMeshModifier* m : effects) m->ModifyGeometry(g, mc);
    // Borrowed from the pool; each return below has to give it back, or later draws would allocate
    // new lists.
    auto stream = ListPool<UIVertex>::Get();
    ListVertices(*run, g, *stream);
    for (TextMeshModifier* m : effects) m->ModifyMesh(*stream, mc);

    if (moving) {
        // Changing every frame: the quads go straight to the batch.
        ctx.Use(run->atlas, BlendMode::Alpha);
        AddToBatch(ctx, *stream, mvp, {drawn.x, drawn.y}, col);
        ListPool<UIVertex>::Release(stream);
        return true;
    }

    // Still: drawn once into a picture that later frames reuse.
    if (stream->empty()) {
        // Without a vertex there are no bounds to size a picture by. The earlier picture and its
        // key stay as they were.
        ListPool<UIVertex>::Release(stream);
        return true;
    }
    Rect area;
    Bitmap picture = DrawInPicture(*stream, run->atlas->image(), scale, area);
    ListPool<UIVertex>::Release(stream);
    // A texture already held is kept and only gets a new image.
    if (m_baked) m_baked->SetImage(std::move(picture));
    else m_baked = Texture::Create("TextEffects", std::move(picture));
    // Key and rect belong to the picture just made and must be updated along with it, or a later
    // draw would show it for the wrong state or in the wrong place.
    m_bakedKey = key;
    m_bakedRect = area;
    ++m_bakes;
    DrawPicture(ctx, m_baked, mvp, drawn, m_bakedRect, col);
    return true;
}

}  // namespace engine
