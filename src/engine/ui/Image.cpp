/*
 * Builds the geometry of sprite and texture images and works out their natural sizes.
 * Image::Populate picks the texture, then draws by image type: sliced, tiled and filled images
 * normally emit their own geometry and return, and whatever breaks out of the switch ends as one
 * quad. Radial fills go through AddRadialFill, which relies on Boundary for the rim points and
 * UvAt for their texture coordinates. Sizes rest on CanvasUnitsPerPixel.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Maps a point of `r` to the same relative place in `uv`, with v running downwards: a quarter of
// the way up a full 0 to 1 range gives v = 0.75. A side of zero length maps to its start.
Vector2 UvAt(Rect r, Rect uv, Vector2 p) {
    float fx = r.width != 0 ? (p.x - r.x) / r.width : 0, fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + fx * uv.width, uv.yMax() - fy * uv.height};
}

// Finds where a ray from `c` leaves the rectangle: of the sides it heads for, the nearest one ends
// it. From (50, 25) in a 100 by 50 rectangle at the origin, 0 degrees gives (100, 25). Directions
// almost parallel to a side skip it, which avoids dividing by nearly zero.
Vector2 Boundary(Rect r, Vector2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}
}  // namespace

// Draws the sector of `r` seen from `c` as a fan of triangles. Angles are in degrees,
// counterclockwise from the positive x axis, and a negative sweep runs clockwise.
void AddRadialFill(DrawContext& ctx, const Matrix4x4& mvp, Rect r, Rect uv, Color32 col, Vector2 c, float start,
                   float sweep) {
    if (std::fabs(sweep) < 1e-4f || r.width <= 0 || r.height <= 0) return;
    if (std::fabs(sweep) >= 360.0f) {
        ctx.AddQuad(mvp, r, uv, col);
        return;
    }
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> angles{lo, hi};
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Corners inside the sweep become rim points, or the fan would cut straight across them. In a
    // square around `c`, start -90 and sweep -180 give the range -270 to -90; the corners at -225
    // and -135 fall inside, making three triangles that cover the left half.
    for (Vector2 k : corners) {
        Vector2 d = k - c;
        // A corner lying on the centre has no direction; quarter fills always have one.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        while (a < lo) a += 360.0f;
        while (a > hi) a -= 360.0f;
        if (a > lo && a < hi) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    int center = ctx.AddVertex(DrawContext::Project(mvp, {c.x, c.y, 0}), col, UvAt(r, uv, c));
    int prev = -1;
    for (float a : angles) {
        Vector2 p = Boundary(r, c, a);
        int v = ctx.AddVertex(DrawContext::Project(mvp, {p.x, p.y, 0}), col, UvAt(r, uv, p));
        if (prev >= 0) ctx.AddTriangle(center, prev, v);
        prev = v;
    }
}

// A sprite of 50 pixels per unit on a canvas with a reference of 100 gives 2 canvas units per
// pixel. Without a canvas or a sprite, 100 stands for the absent value.
float Image::CanvasUnitsPerPixel() const {
    const SpritePtr& s = overrideSprite();
    float refPpu = 100.0f;
    if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit();
    float ppu = s ? s->pixelsPerUnit() : 100.0f;
    return refPpu / ppu;
}

Vector2 Image::nativeSize() const {
    const SpritePtr& s = overrideSprite();
    if (!s) return {0, 0};
    float k = CanvasUnitsPerPixel();
    return {s->rect().width * k, s->rect().height * k};
}

void Image::SetNativeSize() {
    if (!overrideSprite()) return;
    RectTransform* rt = rectTransform();
    // The anchors are brought together first so that the size delta is the whole size and not an
    // addition to a stretched one.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(nativeSize());
}

Vector2 Image::preferredSize() const {
    if (!overrideSprite()) return {0, 0};
    // Sliced and tiled images can fill any size, so they ask only for the room their borders take.
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled) {
        Vector4 b = overrideSprite()->border();
        float k = CanvasUnitsPerPixel() / m_ppuMultiplier;
        return {(b.x + b.z) * k, (b.y + b.w) * k};
    }
    return nativeSize();
}

void Image::Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 col) {
    const SpritePtr& s = overrideSprite();
    SpritePtr white = Sprites::White();
    // Without a sprite the white one supplies texture and uv, while `s` stays null for the cases
    // that need a real sprite.
    const Sprite& sp = s ? *s : *white;
    if (!sp.texture()) return;
    ctx.Use(MaterialTexture(sp.texture(), material().get()), material() ? material()->blendMode() : BlendMode::Alpha);
    Rect r = rectTransform()->rect();
    Rect uv = sp.uv();
    switch (m_type) {
        case ImageType::Sliced:
            if (s && s->hasBorder()) {
                // The scale goes in as pixels per canvas unit, the inverse of CanvasUnitsPerPixel.
                ctx.AddSliced(mvp, r, *s, col, m_ppuMultiplier / CanvasUnitsPerPixel());
                return;
            }
            break;
        case ImageType::Tiled: {
            Vector2 tile = nativeSize();
            tile = tile / m_ppuMultiplier;
            // Caps the number of quads: 10 by 10 tiles over 1000 by 1000 would be 10000, so the
            // sprite is stretched over the rectangle instead.
            if (!s || tile.x <= 0 || tile.y <= 0 || r.width / tile.x * r.height / tile.y > 4096) break;
            for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y)
                for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
                    float w = std::min(tile.x, r.xMax() - x), h = std::min(tile.y, r.yMax() - y);
                    // Tiles at the right and top edges are cut, not squeezed. Over a width of 100,
                    // tiles of 40 start at 0, 40 and 80, and the last shows the left half of the
                    // sprite.
                    Rect cuv{uv.x, uv.yMax() - uv.height * (h / tile.y), uv.width * (w / tile.x), uv.height * (h / tile.y)};
                    ctx.AddQuad(mvp, {x, y, w, h}, cuv, col);
                }
            return;
        }
        case ImageType::Filled: {
            float f = m_fillAmount;
            if (f <= 0) return;
            switch (m_fillMethod) {
                // Rectangle and uv are cut by the same share, so the picture is uncovered rather
                // than squashed: a quarter from the right of a 200 wide image draws 150 to 200
                // with the last quarter of its uv.
                case FillMethod::Horizontal: {
                    bool fromRight = m_fillOrigin == 1;
                    Rect part{fromRight ? r.xMax() - r.width * f : r.xMin(), r.yMin(), r.width * f, r.height};
                    Rect puv{fromRight ? uv.xMax() - uv.width * f : uv.x, uv.y, uv.width * f, uv.height};
                    ctx.AddQuad(mvp, part, puv, col);
                    return;
                }
                case FillMethod::Vertical: {
                    bool fromTop = m_fillOrigin == 1;
                    Rect part{r.xMin(), fromTop ? r.yMax() - r.height * f : r.yMin(), r.width, r.height * f};
                    Rect puv{uv.x, fromTop ? uv.y : uv.yMax() - uv.height * f, uv.width, uv.height * f};
                    ctx.AddQuad(mvp, part, puv, col);
                    return;
                }
                // Turns around a corner: bottom left, top left, top right, bottom right for
                // origins 0 to 3. The table holds the clockwise start; counterclockwise starts
                // from the other edge, so half a fill at origin 0 covers 90 to 45 or 0 to 45.
                case FillMethod::Radial90: {
                    static const float kStart[4] = {90, 0, -90, 180};
                    const Vector2 centers[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
                    int o = std::clamp(m_fillOrigin, 0, 3);
                    float a0 = m_clockwise ? kStart[o] : kStart[o] - 90.0f;
                    AddRadialFill(ctx, mvp, r, uv, col, centers[o], a0, m_clockwise ? -90.0f * f : 90.0f * f);
                    return;
                }
                // The same scheme around the middle of a side: bottom, left, top, right.
                case FillMethod::Radial180: {
                    static const float kStart[4] = {180, 90, 0, -90};
                    const Vector2 centers[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                                {r.xMax(), r.center().y}};
                    int o = std::clamp(m_fillOrigin, 0, 3);
                    float a0 = m_clockwise ? kStart[o] : kStart[o] - 180.0f;
                    AddRadialFill(ctx, mvp, r, uv, col, centers[o], a0, m_clockwise ? -180.0f * f : 180.0f * f);
                    return;
                }
                // A full turn around the centre starts at the same angle in both directions, so
                // the table needs no correction.
                case FillMethod::Radial360: {
                    static const float kStart[4] = {-90, 0, 90, 180};
                    int o = std::clamp(m_fillOrigin, 0, 3);
                    AddRadialFill(ctx, mvp, r, uv, col, r.center(), kStart[o], m_clockwise ? -360.0f * f : 360.0f * f);
                    return;
                }
            }
            return;
        }
        default:
            break;
    }
    // Shrinks the rectangle around its centre to the sprite's proportions: a 2:1 sprite in 100 by
    // 100 becomes 100 by 50, starting 25 up.
    if (m_preserveAspect && s && s->rect().width > 0 && s->rect().height > 0) {
        float aspect = s->rect().width / s->rect().height;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.center().x - w * 0.5f, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.center().y - h * 0.5f, r.width, h};
        }
    }
    ctx.AddQuad(mvp, r, uv, col);
}

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    RectTransform* rt = rectTransform();
    rt->setAnchorMax(rt->anchorMin());
    // Counts only the part of the texture shown: 256 pixels with a uv width of 0.5 give 128 units.
    rt->setSizeDelta({float(m_texture->width()) * m_uv.width, float(m_texture->height()) * m_uv.height});
}

void RawImage::Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 col) {
    TexturePtr tex = m_texture ? m_texture : Sprites::White()->texture();
    ctx.Use(MaterialTexture(tex, material().get()), BlendMode::Alpha);
    // The stored rectangle counts v from the bottom and the quad from the top, so y = 0 with
    // height 0.25 becomes 0.75 to 1.
    Rect uv{m_uv.x, 1.0f - m_uv.yMax(), m_uv.width, m_uv.height};
    ctx.AddQuad(mvp, rectTransform()->rect(), uv, col);
}

// Keeps the other colour channels, and does nothing when the object has no Image.
void SetImageAlpha(Transform* part, float alpha) {
    if (auto* image = part->gameObject()->GetComponent<Image>()) {
        Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    }
}

}  // namespace engine::ui
