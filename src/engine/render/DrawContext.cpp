/*
 * Turns quads and nine-slice sprites into batches of triangles for a RenderDevice, cutting them to
 * clip shapes on the way. Added geometry gathers in one vertex and index list with a single
 * texture and blend mode; a change of either, or of a clip, flushes the list first, so earlier
 * geometry is drawn under the state it was added with. Flush hands the list to the device as it is
 * or, under a shape clip, sends it through CutToShape first. Sliced and recoloured pictures are
 * made pixel by pixel and kept in two small caches that outlive a single context.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

DrawContext::DrawContext(RenderDevice& device, int width, int height) : m_device(device), m_width(width), m_height(height) {
    m_verts.reserve(1024);
    m_idx.reserve(1536);
}

// Draws what is still waiting, so the device, held by reference, has to outlive the context.
DrawContext::~DrawContext() { Flush(); }

// The early return is what makes batches: quads in a row with the same texture and blend mode end
// up in one draw call. The flush has to come before the members change, because Flush draws with
// m_texture and m_blend.
void DrawContext::Use(const TexturePtr& texture, BlendMode blend) {
    if (texture == m_texture && blend == m_blend) return;
    Flush();
    m_texture = texture;
    m_blend = blend;
}

// The index returned counts from the start of the current batch. Flush empties the list, so an
// index must not be kept across Flush, Use or a change of clip.
int DrawContext::AddVertex(Vector2 p, Color32 c, Vector2 uv) {
    DrawVertex v;
    v.x = p.x;
    v.y = p.y;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    v.u = uv.x;
    v.v = uv.y;
    m_verts.push_back(v);
    return int(m_verts.size()) - 1;
}

void DrawContext::AddTriangle(int a, int b, int c) {
    m_idx.push_back(a);
    m_idx.push_back(b);
    m_idx.push_back(c);
}

// The vertices take whatever texture is current, so Use comes first. An upright opaque fill goes
// to the device at once instead of joining the batch. It is ruled out while a shape clip is in
// force, as it would bypass the cutting done in Flush.
void DrawContext::AddQuad(const Matrix4x4& mvp, Rect r, Rect uv, Color32 c) {
    if (c.a == 0) return;
    const Vector2 pbl = Project(mvp, {r.xMin(), r.yMin(), 0}), pbr = Project(mvp, {r.xMax(), r.yMin(), 0});
    const Vector2 ptl = Project(mvp, {r.xMin(), r.yMax(), 0}), ptr = Project(mvp, {r.xMax(), r.yMax(), 0});
    // An opaque, untextured, upright rectangle is a plain fill: far cheaper than blended
    // triangles in software (a page's backdrop).
    if (m_shapes.empty() && (!m_texture || m_texture == Sprites::White()->texture()) && c.a == 255 && m_blend == BlendMode::Alpha && pbl.y == pbr.y && ptl.y == ptr.y &&
        pbl.x == ptl.x && pbr.x == ptr.x) {
        // The edges are rounded, not the size, so fills sharing an edge meet exactly: spans 10.4
        // to 20.4 and 20.4 to 30.4 become 10 to 20 and 20 to 30.
        const int x0 = int(std::lround(std::min(pbl.x, pbr.x))), x1 = int(std::lround(std::max(pbl.x, pbr.x)));
        const int y0 = int(std::lround(std::min(pbl.y, ptl.y))), y1 = int(std::lround(std::max(pbl.y, ptl.y)));
        IntRect area{x0, y0, x1 - x0, y1 - y0};
        if (const IntRect* clip = currentClip()) area = area.Intersect(*clip);
        area = area.Intersect({0, 0, m_width, m_height});
        if (area.empty()) return;
        // Triangles added earlier must reach the device before the fill, or they would be drawn on
        // top of it.
        Flush();
        m_device.Clear(area, Color::FromBytes(c.r, c.g, c.b, 255));
        return;
    }
    // The rectangle's y grows upwards in its own space while v grows downwards, so the bottom
    // corners take the largest v.
    int bl = AddVertex(pbl, c, {uv.xMin(), uv.yMax()});
    int br = AddVertex(pbr, c, {uv.xMax(), uv.yMax()});
    int tl = AddVertex(ptl, c, {uv.xMin(), uv.yMin()});
    int tr = AddVertex(ptr, c, {uv.xMax(), uv.yMin()});
    AddTriangle(tl, tr, bl);
    AddTriangle(tr, br, bl);
}

namespace {

// Textures made from others, kept by what they were made from; the least recently used go
// once more than `Limit` are kept.
template <typename Key, size_t Limit>
class MadeTextures {
public:
    // A hit moves the key to the front of the list. splice relinks the node without copying it, so
    // the iterator stored in the map stays valid.
    TexturePtr Find(const Key& key) {
        auto it = m_map.find(key);
        if (it == m_map.end()) return nullptr;
        m_lru.splice(m_lru.begin(), m_lru, it->second.second);
        return it->second.first;
    }
    // Meant for a key that Find has just missed, as both callers do: the key is pushed without
    // looking for an earlier entry, and the map and the list must hold the same keys.
    void Keep(const Key& key, TexturePtr texture) {
        m_lru.push_front(key);
        m_map[key] = {std::move(texture), m_lru.begin()};
        while (m_lru.size() > Limit) {
            // The map entry goes first, because its key is read from the list node that pop_back
            // then destroys.
            m_map.erase(m_lru.back());
            m_lru.pop_back();
        }
    }

private:
    std::map<Key, std::pair<TexturePtr, typename std::list<Key>::iterator>> m_map;
    std::list<Key> m_lru;
};

// Nine-slice pictures put together at one size, kept while they are drawn (a turning card
// keeps its size for many frames).
using SlicedKey = std::tuple<uint64_t, uint64_t, std::array<float, 8>, int, int, std::array<int, 4>>;
MadeTextures<SlicedKey, 32>& SlicedPictures() {
    static MadeTextures<SlicedKey, 32> c;
    return c;
}

}  // namespace

// The upright nine-slice picture of the area `uv` of `tex`, `w` x `h` pixels: `border` is the
// area's left, bottom, right and top border as parts of the texture, `target` the same
// borders in output pixels. Null when there is nothing to copy or the size is out of reason.
TexturePtr DrawContext::SlicedPicture(const TexturePtr& tex, Rect uv, Vector4 border, int w, int h, Vector4 target) {
    // On null AddSliced falls back to drawing the nine cells one by one.
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return nullptr;
    std::array<int, 4> cuts{int(std::lround(target.x)), int(std::lround(target.y)), int(std::lround(target.z)),
                            int(std::lround(target.w))};
    auto& cache = SlicedPictures();
    // The texture's version is part of the key, so a picture put together from an earlier version
    // is not found again; it ages out of the cache.
    const SlicedKey key{tex->id(), tex->version(),
                         {uv.x, uv.y, uv.width, uv.height, border.x, border.y, border.z, border.w}, w, h, cuts};
    if (TexturePtr kept = cache.Find(key)) return kept;
    const Bitmap& src = tex->image();
    if (src.empty()) return nullptr;
    const float tw = float(src.width()), th = float(src.height());
    // Source columns and rows in pixels, left to right and top to bottom (v grows downwards).
    const int sx[4] = {int(std::lround(uv.xMin() * tw)), int(std::lround((uv.xMin() + border.x) * tw)),
                       int(std::lround((uv.xMax() - border.z) * tw)), int(std::lround(uv.xMax() * tw))};
    const int sy[4] = {int(std::lround(uv.yMin() * th)), int(std::lround((uv.yMin() + border.w) * th)),
                       int(std::lround((uv.yMax() - border.y) * th)), int(std::lround(uv.yMax() * th))};
    // Output cuts run left to right and top to bottom, while the borders come as left, bottom,
    // right, top. With h = 100, a top border of 10 and a bottom one of 20, dy is 0, 10, 80, 100.
    const int dx[4] = {0, std::clamp(cuts[0], 0, w), std::clamp(w - cuts[2], 0, w), w};
    const int dy[4] = {0, std::clamp(cuts[3], 0, h), std::clamp(h - cuts[1], 0, h), h};
    Bitmap out(w, h);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int cw = dx[i + 1] - dx[i], ch = dy[j + 1] - dy[j];
            const int sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            // Rounding can leave a cell without pixels, and borders that cross give a negative
            // size. Skipped cells stay transparent, as `out` starts filled with 0.
            if (cw <= 0 || ch <= 0 || sw <= 0 || sh <= 0) continue;
            if (sx[i] < 0 || sy[j] < 0 || sx[i + 1] > src.width() || sy[j + 1] > src.height()) continue;
            // Cropping before resizing keeps the filter from mixing in pixels of the neighbouring
            // cells, so a border's colour does not bleed into the stretched middle.
            const Bitmap cell = src.Crop(sx[i], sy[j], sw, sh).Resized(cw, ch);
            for (int y = 0; y < ch; ++y)
                std::copy_n(cell.data() + size_t(y) * size_t(cw), cw, &out.at(dx[i], dy[j] + y));
        }
    auto picture = Texture::Create(tex->name() + "~sliced", std::move(out));
    picture->setFilterMode(tex->filterMode());
    cache.Keep(key, picture);
    return picture;
}

// The sprite's texture must already be current through Use, since the cells are drawn with
// m_texture and `s` gives only the measures. A `ppu` of zero or less means the sprite's own pixels
// per unit.
void DrawContext::AddSliced(const Matrix4x4& mvp, Rect r, const Sprite& s, Color32 c, float ppu) {
    Vector4 b = s.border();  // left, bottom, right, top (pixels)
    if (ppu <= 0) ppu = s.pixelsPerUnit();
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
    // Shrink the corners when the rectangle is smaller than its borders.
    float sx = (l + ri) > r.width && (l + ri) > 0 ? r.width / (l + ri) : 1.0f;
    // Both borders of an axis shrink by one factor and keep their proportion: borders of 3 and 1
    // in a height of 2 get the factor 0.5 and become 1.5 and 0.5, leaving no middle.
    float sy = (bo + t) > r.height && (bo + t) > 0 ? r.height / (bo + t) : 1.0f;
    l *= sx;
    ri *= sx;
    bo *= sy;
    t *= sy;
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    Rect uv = s.uv();
    float tw = s.texture() ? float(s.texture()->width()) : 1.0f, th = s.texture() ? float(s.texture()->height()) : 1.0f;
    float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    // v grows downwards: the bottom row of the rectangle takes the bottom of the sprite.
    float vs[4] = {uv.yMax(), uv.yMax() - b.y / th, uv.yMin() + b.w / th, uv.yMin()};
    // Turned on screen, the nine cells would each be turned and edged on their own, and the
    // soft edges where two cells meet show as seams: the upright picture is put together
    // first and turned as one.
    if (m_texture && m_device.rasterises()) {
        const Vector2 pbl = Project(mvp, {r.xMin(), r.yMin(), 0}), pbr = Project(mvp, {r.xMax(), r.yMin(), 0});
        const Vector2 ptl = Project(mvp, {r.xMin(), r.yMax(), 0});
        // Projected corners carry rounding error, so a slant under a hundredth of a pixel still
        // counts as upright.
        const bool turned = std::fabs(pbl.y - pbr.y) > 0.01f || std::fabs(pbl.x - ptl.x) > 0.01f;
        if (turned && r.width > 0 && r.height > 0) {
            // The size is the length of the projected edges, not of their bounding box: a bottom
            // edge running 30 across and 40 down is 50 pixels wide. kx and ky then turn the
            // borders from local units into those pixels.
            const int w = int(std::lround(std::hypot(pbr.x - pbl.x, pbr.y - pbl.y)));
            const int h = int(std::lround(std::hypot(ptl.x - pbl.x, ptl.y - pbl.y)));
            const float kx = float(w) / r.width, ky = float(h) / r.height;
            if (TexturePtr whole = SlicedPicture(m_texture, uv, {b.x / tw, b.y / th, b.z / tw, b.w / th}, w, h,
                                                 {l * kx, bo * ky, ri * kx, t * ky})) {
                // Copied, because Use overwrites m_texture. Switching back afterwards draws the
                // turned picture and leaves the state the caller had set.
                const TexturePtr previous = m_texture;
                const BlendMode blend = m_blend;
                Use(whole, blend);
                AddQuad(mvp, r, Rect{0, 0, 1, 1}, c);
                Use(previous, blend);
                return;
            }
        }
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A sprite without a border on some side, or one whose corners fill the rectangle, has
            // cells of no width or height.
            if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
            Rect cell = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // vs falls as j rises, so vs[j + 1] is the smaller v and goes first.
            Rect cuv = Rect::MinMax(us[i], vs[j + 1], us[i + 1], vs[j]);
            AddQuad(mvp, cell, cuv, c);
        }
}

namespace {

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    // Rounded to nearest, since a plain cast would cut the fraction off and darken the colours a
    // little at each cut.
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    DrawVertex v;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.r = mix(a.r, b.r);
    v.g = mix(a.g, b.g);
    v.b = mix(a.b, b.b);
    v.a = mix(a.a, b.a);
    return v;
}

// Signed distance-like value of p to the line a -> b: positive on the polygon's inner side.
float Side(Vector2 a, Vector2 b, const DrawVertex& p, float orientation) {
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * orientation;
}

// Keeps the part of `poly` on the inner (keepInside) or outer side of the edge a -> b.
void CutByEdge(const std::vector<DrawVertex>& poly, std::vector<DrawVertex>& out, Vector2 a, Vector2 b, float orientation,
               bool keepInside) {
    out.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& p = poly[i];
        const DrawVertex& q = poly[(i + 1) % n];
        // The values are distances scaled by the edge's length. That factor cancels in sp / (sp -
        // sq) below, so the edge need not be normalised.
        float sp = Side(a, b, p, orientation), sq = Side(a, b, q, orientation);
        if (!keepInside) {
            sp = -sp;
            sq = -sq;
        }
        // A vertex exactly on the edge counts as kept for either side, so the two halves of a cut
        // share it and leave no gap.
        if (sp >= 0) out.push_back(p);
        // The signs differ here, so the divisor cannot be zero. With sp = 3 and sq = -1 the
        // crossing lies at 3 / 4 of the way from p to q.
        if ((sp >= 0) != (sq >= 0)) out.push_back(Lerp(p, q, sp / (sp - sq)));
    }
}

// The sign of the shoelace sum tells which way the outline winds. Multiplying Side by it makes the
// inner side positive for both windings, so outlines may come in either order.
float Orientation(const std::vector<Vector2>& poly) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area >= 0 ? 1.0f : -1.0f;
}

}  // namespace

namespace {

using Poly = std::vector<DrawVertex>;

// The box of a polygon, to pass over pieces it cannot touch.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
// Reads p[0], so the polygon must not be empty; callers pass only those with three or more points.
Box BoxOf(const Poly& p) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const DrawVertex& v : p) b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    return b;
}
Box BoxOf(const std::vector<Vector2>& p) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (Vector2 v : p) b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    return b;
}

// The part of `poly` inside the convex `outline`.
void KeepInside(Poly& poly, const std::vector<Vector2>& outline, float orientation, Poly& tmp) {
    // Each cut narrows the polygon further, and fewer than three points means nothing is left.
    // `tmp` is scratch space passed in so that its memory is reused between calls.
    for (size_t e = 0; e < outline.size() && poly.size() >= 3; ++e) {
        CutByEdge(poly, tmp, outline[e], outline[(e + 1) % outline.size()], orientation, true);
        poly.swap(tmp);
    }
}

// The parts of `poly` outside the convex `outline`: the part beyond its first edge, then of
// the rest the part beyond the second edge, and so on; what is left at the end lies inside.
void KeepOutside(const Poly& poly, const std::vector<Vector2>& outline, float orientation, std::vector<Poly>& out) {
    // Since each piece is taken from what the earlier edges left over, the pieces do not overlap,
    // and translucent pixels are not blended twice. `out` is added to, not cleared.
    Poly rest = poly, piece, tmp;
    for (size_t e = 0; e < outline.size() && rest.size() >= 3; ++e) {
        const Vector2 a = outline[e], b = outline[(e + 1) % outline.size()];
        CutByEdge(rest, piece, a, b, orientation, false);
        if (piece.size() >= 3) out.push_back(piece);
        CutByEdge(rest, tmp, a, b, orientation, true);
        rest.swap(tmp);
    }
}

}  // namespace

// Rebuilds m_cutVerts and m_cutIdx from the waiting triangles. Each triangle passes through the
// inside outlines, then the inside regions, then the hole, and may come out as several convex
// parts. With hidesAll both lists stay empty, and Flush then draws nothing.
void DrawContext::CutToShape(const ShapeClip& shape) {
    m_cutVerts.clear();
    m_cutIdx.clear();
    if (shape.hidesAll) return;
    Poly poly, tmp;
    std::vector<Poly> parts, next;
    std::vector<float> insideOrient;
    for (const auto& p : shape.inside) insideOrient.push_back(Orientation(p));
    auto emit = [&](const Poly& pg) {
        if (pg.size() < 3) return;
        const int base = int(m_cutVerts.size());
        m_cutVerts.insert(m_cutVerts.end(), pg.begin(), pg.end());
        // A triangle cut by straight lines stays convex, so a fan from its first vertex covers it:
        // five points give (0,1,2), (0,2,3) and (0,3,4).
        for (size_t k = 1; k + 1 < pg.size(); ++k) {
            m_cutIdx.push_back(base);
            m_cutIdx.push_back(base + int(k));
            m_cutIdx.push_back(base + int(k) + 1);
        }
    };
    for (size_t t = 0; t + 2 < m_idx.size(); t += 3) {
        poly = {m_verts[size_t(m_idx[t])], m_verts[size_t(m_idx[t + 1])], m_verts[size_t(m_idx[t + 2])]};
        for (size_t s = 0; s < shape.inside.size() && poly.size() >= 3; ++s) {
            // An outline of fewer than three points encloses nothing, so being inside it hides the
            // triangle.
            if (shape.inside[s].size() < 3) poly.clear();
            else KeepInside(poly, shape.inside[s], insideOrient[s], tmp);
        }
        if (poly.size() < 3) continue;
        parts.assign(1, poly);
        // Inside a region: the parts inside one of its pieces each (they do not overlap).
        for (const ShapeClip::Region& region : shape.insideRegions) {
            // Regions are applied one after another, so a part has to lie in some piece of each. A
            // region without pieces leaves `next` empty and hides everything.
            next.clear();
            for (const Poly& part : parts) {
                const Box box = BoxOf(part);
                for (const auto& piece : region) {
                    if (piece.size() < 3 || !box.Overlaps(BoxOf(piece))) continue;
                    Poly cut = part;
                    KeepInside(cut, piece, Orientation(piece), tmp);
                    if (cut.size() >= 3) next.push_back(std::move(cut));
                }
            }
            parts.swap(next);
        }
        // Outside: of a region, what lies outside every piece; else of the convex outline.
        if (!shape.outsideRegion.empty()) {
            for (const auto& piece : shape.outsideRegion) {
                if (piece.size() < 3) continue;
                const Box pieceBox = BoxOf(piece);
                next.clear();
                for (const Poly& part : parts) {
                    // A part whose box misses the piece is kept whole, which saves the cutting and
                    // avoids splitting it along edges it never meets.
                    if (!BoxOf(part).Overlaps(pieceBox)) next.push_back(part);
                    else KeepOutside(part, piece, Orientation(piece), next);
                }
                parts.swap(next);
            }
        } else if (shape.outside.size() >= 3) {
            next.clear();
            for (const Poly& part : parts) KeepOutside(part, shape.outside, Orientation(shape.outside), next);
            parts.swap(next);
        }
        for (const Poly& part : parts) emit(part);
    }
}

// Both lists are emptied on every path, so the indices of the next batch start from 0 again.
void DrawContext::Flush() {
    if (m_idx.empty()) {
        m_verts.clear();
        return;
    }
    if (!m_shapes.empty()) {
        // The top entry alone is enough, as PushShapeClip has already merged the outer clips into
        // it.
        CutToShape(m_shapes.back());
        if (!m_cutIdx.empty())
            m_device.Draw(m_texture, m_cutVerts.data(), int(m_cutVerts.size()), m_cutIdx.data(), int(m_cutIdx.size()), m_blend);
        m_verts.clear();
        m_idx.clear();
        return;
    }
    m_device.Draw(m_texture, m_verts.data(), int(m_verts.size()), m_idx.data(), int(m_idx.size()), m_blend);
    m_verts.clear();
    m_idx.clear();
}

// Each entry is stored already intersected with the one below, so the last one is the whole clip
// in force and a pop merely returns to the one before.
void DrawContext::PushClip(const IntRect& rect) {
    Flush();
    IntRect r = m_clips.empty() ? rect : m_clips.back().Intersect(rect);
    m_clips.push_back(r);
    m_device.SetClip(&m_clips.back());
}

// The flush comes before the pop, so waiting triangles are still drawn under the clip being
// removed. Popping with nothing pushed leaves drawing unclipped.
void DrawContext::PopClip() {
    Flush();
    if (!m_clips.empty()) m_clips.pop_back();
    m_device.SetClip(m_clips.empty() ? nullptr : &m_clips.back());
}

void DrawContext::PushShapeClip(ShapeClip clip) {
    Flush();
    if (!m_shapes.empty()) {
        // Inside the clip already in force as well (one hole at a time: the newer one).
        const ShapeClip& outer = m_shapes.back();
        clip.inside.insert(clip.inside.begin(), outer.inside.begin(), outer.inside.end());
        clip.insideRegions.insert(clip.insideRegions.begin(), outer.insideRegions.begin(), outer.insideRegions.end());
        // An outer hole is carried over only when the new clip brings none, so an inner hole
        // replaces it until the pop.
        if (clip.outside.empty() && clip.outsideRegion.empty()) {
            clip.outside = outer.outside;
            clip.outsideRegion = outer.outsideRegion;
        }
        clip.hidesAll = clip.hidesAll || outer.hidesAll;
    }
    m_shapes.push_back(std::move(clip));
}

void DrawContext::PopShapeClip() {
    Flush();
    if (!m_shapes.empty()) m_shapes.pop_back();
}

// Measures the local y axis alone, so a matrix that scales x differently is described by its y
// scale.
float DrawContext::PixelScale(const Matrix4x4& mvp) {
    Vector3 y = mvp.MultiplyVector({0, 1, 0});
    return std::sqrt(y.x * y.x + y.y * y.y);
}

// All four corners are needed, because under a turn any of them may be the outermost.
IntRect DrawContext::PixelBounds(const Matrix4x4& mvp, Rect r) {
    Vector2 a = Project(mvp, {r.xMin(), r.yMin(), 0}), b = Project(mvp, {r.xMax(), r.yMin(), 0});
    Vector2 c = Project(mvp, {r.xMin(), r.yMax(), 0}), d = Project(mvp, {r.xMax(), r.yMax(), 0});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
    // The size is the difference of the rounded edges: 0.4 to 10.6 gives 0 to 11, thus 11 pixels,
    // where rounding the length 10.2 would give 10.
    return {ix0, iy0, int(std::lround(x1)) - ix0, int(std::lround(y1)) - iy0};
}

namespace {
// RGB <-> HSV in 0..1.
void ToHsv(float r, float g, float b, float& h, float& s, float& v) {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue, and leaving here keeps d = 0 out of the divisions below.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == r) h = std::fmod((g - b) / d, 6.0f);
    else if (mx == g) h = (b - r) / d + 2.0f;
    else h = (r - g) / d + 4.0f;
    h /= 6.0f;
    // Reds leaning towards blue come out negative: r = 1, g = 0, b = 0.5 gives -0.5 / 6, about
    // -0.083, which wraps to about 0.917.
    if (h < 0) h += 1.0f;
}

void FromHsv(float h, float s, float v, float& r, float& g, float& b) {
    // Wraps the hue, so a caller may add a shift without care for the range: -0.25 becomes 0.75.
    h = h - std::floor(h);
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1)), m = v - c;
    // The remainder catches a hue that rounds up to exactly 1. For h = 0.25 with s = v = 1, h * 6
    // is 1.5, so seg is 1, x is 0.5 and the colour is (0.5, 1, 0).
    int seg = int(h * 6.0f) % 6;
    float rr = 0, gg = 0, bb = 0;
    switch (seg) {
        case 0: rr = c; gg = x; break;
        case 1: rr = x; gg = c; break;
        case 2: gg = c; bb = x; break;
        case 3: gg = x; bb = c; break;
        case 4: rr = x; bb = c; break;
        default: rr = c; bb = x; break;
    }
    r = rr + m;
    g = gg + m;
    b = bb + m;
}

using VariantKey = std::tuple<uint64_t, uint64_t, int, int, int>;
MadeTextures<VariantKey, 64>& Variants() {
    static MadeTextures<VariantKey, 64> c;
    return c;
}
}  // namespace

// Gives back `tex` itself when there is no material or it does not recolour; otherwise a
// recoloured copy, made once per texture version and settings.
TexturePtr MaterialTexture(const TexturePtr& tex, const Material* m) {
    if (!tex || !m || !m->recolours()) return tex;
    // The settings are rounded to whole degrees and percents, and the picture is made from the
    // rounded values, so it matches its key exactly. An animated hue thus makes at most one
    // variant per degree, and saturations of 0.501 and 0.503 share the one at 50.
    int hue = int(std::lround(m->hueShift()));
    int sat = int(std::lround(m->saturation() * 100.0f));
    int val = int(std::lround(m->value() * 100.0f));
    auto& c = Variants();
    const VariantKey key{tex->id(), tex->version(), hue, sat, val};
    if (TexturePtr kept = c.Find(key)) return kept;
    // Works on a copy, so the source texture keeps its own pixels.
    Bitmap img = tex->image();
    float dh = float(hue) / 360.0f, ks = float(sat) / 100.0f, kv = float(val) / 100.0f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            uint32_t& p = img.at(x, y);
            if ((p >> 24) == 0) continue;
            Color col = Bitmap::Unpack(p);
            float h, s, v;
            ToHsv(col.r, col.g, col.b, h, s, v);
            // Only the hue wraps; saturation and value are clamped, as a factor above 1 could push
            // them out of range. Alpha in `col` is left as it was.
            FromHsv(h + dh, Mathf::Clamp01(s * ks), Mathf::Clamp01(v * kv), col.r, col.g, col.b);
            p = Bitmap::Pack(col);
        }
    auto out = Texture::Create(tex->name() + "~hsv", std::move(img));
    // The copy has the same size and layout as the source, so its division into frames still
    // holds.
    out->setFrameCount(tex->frameCount());
    out->setFilterMode(tex->filterMode());
    c.Keep(key, out);
    return out;
}

}  // namespace engine
