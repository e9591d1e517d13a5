/*
 * Cuts drawn content to the shape of a mask. Each enabled mask takes a numeric id by nesting level
 * and writes that id, with a comparison, into the materials of the renderers it covers, walking
 * its subtree and the objects in maskedObjects. At draw time BeginMasked reads those two numbers
 * back, finds the mask holding the id, projects its shape and pushes a clip, which EndMasked pops.
 * Shapes come from alpha pictures or meshes, and alpha shapes are cached per texture version.
 * Awake makes the materials, SetUpShape then fits the components to the mask type, and update
 * needs both done first.
 */
#include "engine/render/SpriteMask.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/EnumNames.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

constexpr EnumName<SpriteMask::Type> kTypeNames[] = {
    {SpriteMask::Type::Rectangle, "Rectangle"},
    {SpriteMask::Type::Sprite, "Sprite"},
    {SpriteMask::Type::Texture, "Texture"},
    {SpriteMask::Type::CustomMesh, "CustomMesh"},
    {SpriteMask::Type::None, "None"},
};

const char* TypeName(SpriteMask::Type t) { return NameOf(kTypeNames, t, "Unknown"); }

// The masking component on t when it carries exactly one.
SpriteMaskingComponent* SingleMaskingComponent(Transform* t) {
    auto all = t->gameObject()->GetComponents<SpriteMaskingComponent>();
    // Null for several components as well as for none, so the walks up the hierarchy and
    // updateMaskingComponents treat an object carrying two of them as no mask.
    return all.size() == 1 ? all.front() : nullptr;
}

// Points at the renderer's own material field. The callers here read through it and make their
// changes with SetMaterial. Other kinds of renderer have no slot, so they are left alone and drawn
// unmasked.
MaterialPtr* MaterialSlot(Renderer* r) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) return const_cast<MaterialPtr*>(&s->sharedMaterial());
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) return const_cast<MaterialPtr*>(&m->sharedMaterial());
    return nullptr;
}

void SetMaterial(Renderer* r, MaterialPtr m) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) s->setSharedMaterial(std::move(m));
    else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) mr->setSharedMaterial(std::move(m));
}

// The convex outline of a set of points (monotone chain); fewer than three points have none.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    // Sorted by x, then y, the points are walked forwards for one side of the outline and
    // backwards for the other. The corners of a unit square come out as (0,0), (1,0), (1,1),
    // (0,1).
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left. The chains drop their last point while the turn is zero or
    // negative, which also removes duplicates and points along a straight edge.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // t is one more than the first chain's length, so the backward walk can drop points of its own
    // but not the end of the first chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The backward walk ends on the point the forward walk began with, so that repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// The convex outline of the pixels of `img` inside `area` (pixels, from the top-left) whose
// alpha is at least half, in that area's pixel coordinates with y down.
std::vector<Vector2> AlphaHull(const Bitmap& img, IntRect area) {
    std::vector<Vector2> pts;
    area = area.Intersect({0, 0, img.width(), img.height()});
    for (int y = area.y; y < area.y + area.h; ++y) {
        // A row's inner pixels cannot lie on a convex outline, so the leftmost and rightmost solid
        // ones are enough.
        int left = -1, right = -1;
        for (int x = area.x; x < area.x + area.w; ++x)
            if ((img.at(x, y) >> 24) >= 128) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        // The corners of the pixels are used, not their centres, hence right + 1: solid pixels 3
        // to 7 in row 2 give x from 3 to 8 and y from 2 to 3.
        const float fy = float(y - area.y), fl = float(left - area.x), fr = float(right + 1 - area.x);
        pts.push_back({fl, fy});
        pts.push_back({fl, fy + 1});
        pts.push_back({fr, fy});
        pts.push_back({fr, fy + 1});
    }
    return ConvexHull(std::move(pts));
}

// Alpha outlines by texture, version and area: worked out once per picture.
const std::vector<Vector2>& CachedHull(const TexturePtr& tex, IntRect area) {
    static std::unordered_map<std::string, std::vector<Vector2>> cache;
    const std::string key = std::to_string(tex->id()) + ":" + std::to_string(tex->version()) + ":" + std::to_string(area.x) +
                            "," + std::to_string(area.y) + "," + std::to_string(area.w) + "," + std::to_string(area.h);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // With more than 256 outlines held, the next new one empties the cache first. A returned
    // reference therefore has to be used up before another call that may add an entry.
    if (cache.size() > 256) cache.clear();
    return cache[key] = AlphaHull(tex->image(), area);
}

// The runs of a pixel row where the alpha is at least half, with their ends where the alpha
// crosses half between pixel centres (pixels of the area, x right).
std::vector<std::pair<float, float>> AlphaSpans(const Bitmap& img, IntRect area, int row) {
    std::vector<std::pair<float, float>> spans;
    auto alpha = [&](int x) { return float(img.at(area.x + x, area.y + row) >> 24); };
    // Set where a run begins and read where it ends; a run of one pixel does both in the same
    // pass.
    float start = -1;
    for (int x = 0; x < area.w; ++x) {
        const bool in = alpha(x) >= 128;
        const bool before = x > 0 && alpha(x - 1) >= 128;
        if (in && !before) {
            const float a0 = x > 0 ? alpha(x - 1) : 0, a1 = alpha(x);
            // Pixel centres lie at x + 0.5, so the edge falls between x - 0.5 and x + 0.5, by
            // linear interpolation. With alpha 64 at pixel 4 and 192 at pixel 5 the run starts at
            // 4.5 + 64/128 = 5.0. A run touching the area's left side starts at 0.
            start = x == 0 ? 0.0f : float(x) - 0.5f + (128.0f - a0) / std::max(1.0f, a1 - a0);
        }
        const bool after = x + 1 < area.w && alpha(x + 1) >= 128;
        if (in && !after) {
            const float a0 = alpha(x), a1 = x + 1 < area.w ? alpha(x + 1) : 0;
            // The mirror of the start: alpha 192 at pixel 7 and 64 at pixel 8 end the run at 7.5 +
            // 64/128 = 8.0. At the last column the run goes to the area's full width.
            const float end = x + 1 == area.w ? float(area.w) : float(x) + 0.5f + (a0 - 128.0f) / std::max(1.0f, a0 - a1);
            spans.push_back({start, end});
        }
    }
    return spans;
}

// The pixels of `img` inside `area` whose alpha is at least half, as convex pieces that do not
// overlap (area pixels, y down): the picture is cut into bands of rows; where a band's top and
// bottom rows have the same runs, each run pair makes a trapezoid that follows the outline's
// slope, else the band takes its middle row's runs as rectangles.
ShapeClip::Region AlphaPieces(const Bitmap& img, IntRect area) {
    ShapeClip::Region pieces;
    area = area.Intersect({0, 0, img.width(), img.height()});
    if (area.empty()) return pieces;
    // Rounded up so that about 64 rows at most are sampled, however tall the picture: 200 rows
    // give a step of 4, and 64 or fewer are all read.
    const int step = std::max(1, (area.h + 63) / 64);
    auto rect = [&](float x0, float x1, float y0, float y1) {
        // Empty rectangles are dropped here, so a region without pieces means that nothing of the
        // picture is solid.
        if (x1 > x0 && y1 > y0) pieces.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    std::vector<int> rows;
    for (int r = 0; r < area.h; r += step) rows.push_back(r);
    // The last row is added when the step misses it: at 200 rows the samples run 0, 4, ... 196 and
    // then 199. Without it the bottom edge would be taken from too high up.
    if (rows.back() != area.h - 1) rows.push_back(area.h - 1);
    std::vector<std::vector<std::pair<float, float>>> spans;
    for (int r : rows) spans.push_back(AlphaSpans(img, area, r));
    // Above the first row's centre and below the last's, that row's runs.
    for (const auto& [x0, x1] : spans.front()) rect(x0, x1, 0.0f, float(rows.front()) + 0.5f);
    for (const auto& [x0, x1] : spans.back()) rect(x0, x1, float(rows.back()) + 0.5f, float(area.h));
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        // Bands run from one sampled row's centre to the next, so they join the half rows added
        // above and below without overlapping.
        const float y0 = float(rows[i]) + 0.5f, y1 = float(rows[i + 1]) + 0.5f;
        const auto& top = spans[i];
        const auto& bottom = spans[i + 1];
        if (top.size() == bottom.size()) {
            // Runs are paired by their order from the left, the first above with the first below.
            // Two rows without runs also count as equal and add nothing.
            for (size_t k = 0; k < top.size(); ++k)
                pieces.push_back({{top[k].first, y0}, {top[k].second, y0}, {bottom[k].second, y1}, {bottom[k].first, y1}});
            continue;
        }
        // The number of runs changes where a hole or a prong begins or ends, and then no pairing
        // fits. Between rows 4 and 8 the runs of row 6 fill the whole band.
        for (const auto& [x0, x1] : AlphaSpans(img, area, (rows[i] + rows[i + 1]) / 2)) rect(x0, x1, y0, y1);
    }
    return pieces;
}

// Keeps the results of AlphaPieces in a cache of its own, with the same limit as CachedHull and
// the same short life for the returned reference. The texture's version is in the key, so a new
// version does not find the old pieces.
const ShapeClip::Region& CachedPieces(const TexturePtr& tex, IntRect area) {
    static std::unordered_map<std::string, ShapeClip::Region> cache;
    const std::string key = std::to_string(tex->id()) + ":" + std::to_string(tex->version()) + ":" + std::to_string(area.x) +
                            "," + std::to_string(area.y) + "," + std::to_string(area.w) + "," + std::to_string(area.h);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() > 256) cache.clear();
    return cache[key] = AlphaPieces(tex->image(), area);
}

// Flattens the mesh by dropping z; the triangles play no part, so dents and holes are filled in.
std::vector<Vector2> MeshHull(const Mesh& mesh) {
    std::vector<Vector2> pts;
    for (const Vector3& v : mesh.vertices) pts.push_back({v.x, v.y});
    return ConvexHull(std::move(pts));
}

}  // namespace

// Gives the outline as fractions of the sprite's rectangle with y up, so a caller can scale it to
// any size. In a 100 by 50 sprite the hull point (25, 10) becomes (0.25, 0.8). Empty when there is
// no texture, no area or no solid pixel.
std::vector<Vector2> SpriteAlphaOutline(const Sprite& sprite) {
    if (!sprite.texture()) return {};
    const Rect pr = sprite.rect();
    if (pr.width <= 0 || pr.height <= 0) return {};
    const int th = sprite.texture()->height();
    const IntRect area{int(pr.x), th - int(pr.y + pr.height), int(pr.width), int(pr.height)};
    const auto& hull = CachedHull(sprite.texture(), area);
    std::vector<Vector2> out;
    out.reserve(hull.size());
    for (Vector2 p : hull) out.push_back({p.x / pr.width, 1.0f - p.y / pr.height});
    return out;
}

// Same fractions as SpriteAlphaOutline, but for the separate pieces, so holes and gaps in the
// picture survive.
ShapeClip::Region SpriteAlphaPieces(const Sprite& sprite) {
    ShapeClip::Region out;
    if (!sprite.texture()) return out;
    const Rect pr = sprite.rect();
    if (pr.width <= 0 || pr.height <= 0) return out;
    const int th = sprite.texture()->height();
    const IntRect area{int(pr.x), th - int(pr.y + pr.height), int(pr.width), int(pr.height)};
    for (const auto& piece : CachedPieces(sprite.texture(), area)) {
        std::vector<Vector2> p;
        p.reserve(piece.size());
        for (Vector2 v : piece) p.push_back({v.x / pr.width, 1.0f - v.y / pr.height});
        out.push_back(std::move(p));
    }
    return out;
}

void SpriteMaskingComponent::ApplyToSubtree(Transform* t, StencilCompare comparison, int reference) {
    if (owner) owner->ApplyToSubtree(t, comparison, reference);
}

// A plain masking component has no switch of its own here: it counts as enabled for as long as its
// mask is alive and enabled.
bool SpriteMaskingComponent::isEnabled() const { return owner && owner->alive() && owner->enabled(); }

// A mask is its own owner, so code that follows c->owner, such as getParentMask, reaches a mask
// from either kind of component.
SpriteMask::SpriteMask() { owner = this; }

bool SpriteMask::isEnabled() const { return alive() && enabled(); }

// Takes the lowest free id of the level's range: level 0 starts at 128, level 1 at 64, level 2 at
// 32. The ranges stay apart as long as kIdsPerLevel is no larger than the deepest level's start.
// Gives -1 when the range is full.
int SpriteMask::AllocateId(int level) {
    const int base = 128 >> level;
    for (int i = 0; i < kIdsPerLevel; ++i) {
        if (!s_used[size_t(base + i)]) {
            s_used[size_t(base + i)] = true;
            return base + i;
        }
    }
    return -1;
}

void SpriteMask::ReleaseId() {
    // Id 0 stands for no id and is not marked as used, so releasing twice does nothing the second
    // time.
    if (m_stencilId > 0) s_used[size_t(m_stencilId)] = false;
    m_stencilId = 0;
}

void SpriteMask::Awake() {
    m_ownerId = std::to_string(GetInstanceID());
    m_maskMaterial = std::make_shared<Material>("SpriteMask/Mask");
    m_maskMaterial->setName("SpriteMask/Mask OWNER_ID:" + m_ownerId);
    m_maskMaterial->SetFloat("_ColorMask", m_showMaskGraphics ? 15.0f : 0.0f);
    m_defaultMaterial = std::make_shared<Material>("SpriteMask/Default");
    m_defaultMaterial->setName("SpriteMask/Default OWNER_ID:" + m_ownerId);
    m_defaultMaterial->SetFloat("_Stencil", 0);
    m_defaultMaterial->SetFloat("_StencilComp", float(StencilCompare::Always));
    // Materials another mask left on the subtree (by their owner's id) are dropped; subtrees
    // with a masking component of their own are theirs to look after.
    std::vector<Transform*> stack;
    // The walk starts at the children, leaving the mask's own renderer out of it.
    for (int i = 0; i < transform()->childCount(); ++i) stack.push_back(transform()->GetChild(i));
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->GetComponents<SpriteMaskingComponent>().empty()) continue;
        if (Renderer* r = t->gameObject()->GetComponent<Renderer>())
            if (MaterialPtr* slot = MaterialSlot(r); slot && *slot) {
                const std::string& name = (*slot)->name();
                const size_t at = name.find("OWNER_ID:");
                // The 9 is the length of "OWNER_ID:", so what follows is compared as a whole: for
                // mask 42 a name ending in "OWNER_ID:17" is cleared. ApplyMaterial later fills the
                // empty slot with this mask's default material.
                if (at != std::string::npos && name.substr(at + 9) != m_ownerId) SetMaterial(r, nullptr);
            }
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
}

void SpriteMask::Start() {
    // A setter called after Awake may have set up the shape already. The update still has to run,
    // as it is what hands out the id.
    if (!m_setUp) SetUpShape();
    update();
}

// Gives the object the components its type needs and removes those of the previous type. Ownership
// is told by the mask material and by m_rectMesh: a renderer with another material, or a filter
// with a mesh not made here, is not destroyed.
void SpriteMask::SetUpShape() {
    if (!m_maskMaterial) return;  // not awake yet: set up before the first frame
    GameObject* go = gameObject();
    SpriteRenderer* sr = go->GetComponent<SpriteRenderer>();
    MeshFilter* mf = go->GetComponent<MeshFilter>();
    MeshRenderer* mr = go->GetComponent<MeshRenderer>();
    const bool meshShape = m_type == Type::Rectangle || m_type == Type::Texture || m_type == Type::CustomMesh;
    // A texture or sprite does not outlive a change to a type that cannot use it, so it has to be
    // set after the type.
    if (m_type != Type::Texture && m_type != Type::CustomMesh) m_texture = nullptr;
    if (m_type != Type::Sprite) {
        m_sprite = nullptr;
        if (sr && sr->sharedMaterial() == m_maskMaterial) Object::Destroy(sr);
    }
    if (m_type == Type::Sprite) {
        if (!sr) sr = go->AddComponent<SpriteRenderer>();
        sr->setSharedMaterial(m_maskMaterial);
        sr->setSprite(m_sprite);
    }
    if (meshShape) {
        // A custom mesh is the template's own; a rectangle made here is replaced.
        if (m_type == Type::CustomMesh && mf && mf->mesh() && mf->mesh() == m_rectMesh) {
            // Clearing the filter's mesh lets the check below see it as missing.
            mf->setMesh(nullptr);
            m_rectMesh = nullptr;
        }
        if (!mf) mf = go->AddComponent<MeshFilter>();
        if (!mf->mesh()) {
            m_rectMesh = std::make_shared<Mesh>();
            // All corners start at the origin. PlaceVertices spreads them for Rectangle and
            // Texture; a CustomMesh mask without a mesh keeps this one, which has no area.
            m_rectMesh->vertices.assign(4, Vector3{0, 0, 0});
            // The texture coordinates and triangles count on the corner order of PlaceVertices:
            // top left, top right, bottom right, bottom left.
            m_rectMesh->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            m_rectMesh->triangles = {0, 1, 2, 2, 3, 0};
            mf->setMesh(m_rectMesh);
        }
        if (!mr) mr = go->AddComponent<MeshRenderer>();
        mr->setSharedMaterial(m_maskMaterial);
    } else {
        if (mr && mr->sharedMaterial() == m_maskMaterial) Object::Destroy(mr);
        if (mf && (!mf->mesh() || mf->mesh() == m_rectMesh)) Object::Destroy(mf);
        m_rectMesh = nullptr;
    }
    if (m_maskMaterial) m_maskMaterial->setMainTexture(m_texture);
    m_setUp = true;
    if (m_type == Type::Rectangle || m_type == Type::Texture) PlaceVertices();
}

void SpriteMask::PlaceVertices() {
    auto* mf = gameObject()->GetComponent<MeshFilter>();
    // A mesh not made by SetUpShape is left as it is.
    if (!mf || !mf->mesh() || mf->mesh() != m_rectMesh) return;
    // The pivot is the fraction of the size lying left of and below the origin: 200 by 100 with
    // pivot (0.5, 0.5) runs from -100 to 100 and from -50 to 50.
    const float w = m_size.x, h = m_size.y, left = -m_pivot.x * w, bottom = -m_pivot.y * h;
    m_rectMesh->vertices = {{left, bottom + h, 0}, {left + w, bottom + h, 0}, {left + w, bottom, 0}, {left, bottom, 0}};
}

void SpriteMask::OnEnable() {
    // Left over from OnDisable; while set, updateSprites would go on giving the content the id of
    // the mask above.
    m_hasParentOverride = false;
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->setEnabled(true);
    // Before the first set-up there is nothing to update, and Start does it.
    if (m_setUp) update();
}

void SpriteMask::OnDisable() {
    // Done before anything else, so the id is free again even when the whole object is going away
    // and the rest is skipped.
    ReleaseId();
    if (!alive() || !gameObject()->activeInHierarchy()) return;
    // Only the component was switched off: the content follows the mask above, or draws
    // unmasked when there is none.
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->setEnabled(false);
    SpriteMask* above = getParentMask(transform());
    m_hasParentOverride = above != nullptr;
    m_parentOverride = above ? above->stencilId() : 0;
    // With a mask above, the content now compares Equal to that mask's id; without one it gets
    // Always. Nested masks reached on the way run their own update and so count their level
    // afresh.
    updateSprites();
    updateMaskingComponents();
}

void SpriteMask::OnDestroy() { ReleaseId(); }

void SpriteMask::setType(Type t) {
    // The same type is let through until the shape has been set up once.
    if (t == m_type && m_setUp) return;
    m_type = t;
    SetUpShape();
}

void SpriteMask::setSprite(SpritePtr sprite) {
    if (m_type != Type::Sprite) {
        Debug::LogWarning(std::string("Sprite change not supported on mask type: ") + TypeName(m_type));
        return;
    }
    m_sprite = std::move(sprite);
    // Before the set-up there may be no renderer yet; SetUpShape then passes m_sprite on.
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->setSprite(m_sprite);
}

void SpriteMask::setTexture(TexturePtr texture) {
    if (m_type != Type::Texture && m_type != Type::CustomMesh) {
        Debug::LogWarning(std::string("Texture change not supported on mask type: ") + TypeName(m_type));
        return;
    }
    m_texture = std::move(texture);
    if (m_maskMaterial) m_maskMaterial->setMainTexture(m_texture);
}

Vector2 SpriteMask::size() const {
    if (m_type == Type::Rectangle || m_type == Type::Texture) return m_size;
    if (m_type == Type::Sprite && m_sprite) return m_sprite->size();
    if (m_type == Type::CustomMesh)
        if (auto* f = gameObject()->GetComponent<MeshFilter>(); f && f->mesh()) return f->mesh()->bounds().size();
    return {0, 0};
}

void SpriteMask::setSize(Vector2 s) {
    if (!m_setUp) SetUpShape();
    // Stored even for a type that only warns, so it takes effect if the type later becomes
    // Rectangle or Texture.
    m_size = s;
    if (m_type != Type::Rectangle && m_type != Type::Texture)
        Debug::LogWarning(std::string("Size change not supported on mask type: ") + TypeName(m_type));
    else PlaceVertices();
}

Vector2 SpriteMask::pivot() const {
    if (m_type == Type::Rectangle || m_type == Type::Texture) return m_pivot;
    Rect b;
    if (m_type == Type::Sprite && m_sprite) b = m_sprite->bounds();
    else if (auto* f = m_type == Type::CustomMesh ? gameObject()->GetComponent<MeshFilter>() : nullptr; f && f->mesh())
        b = f->mesh()->bounds();
    else return {0, 0};
    // Works the pivot back out of the bounds: a sprite 4 wide with pivot 0.25 spans -1 to 3, its
    // centre is 1, and 0.5 - 1/4 gives 0.25 again. A size of zero gives 0 and avoids the division.
    auto axis = [](float centre, float size) { return size > 0 ? 0.5f - centre / size : 0.0f; };
    return {axis(b.center().x, b.width), axis(b.center().y, b.height)};
}

void SpriteMask::setPivot(Vector2 p) {
    if (!m_setUp) SetUpShape();
    m_pivot = p;
    if (m_type != Type::Rectangle && m_type != Type::Texture)
        Debug::LogWarning(std::string("Pivot change not supported on mask type: ") + TypeName(m_type));
    else PlaceVertices();
}

void SpriteMask::setInverted(bool v) {
    if (v == m_inverted) return;
    m_inverted = v;
    // Just the comparison depends on the inversion, so the id and level stay.
    updateSprites();
}

void SpriteMask::setShowMaskGraphics(bool v) {
    if (v == m_showMaskGraphics) return;
    m_showMaskGraphics = v;
    // BeginMasked reads this value: at 0 it skips drawing the mask's own shape.
    if (m_maskMaterial) m_maskMaterial->SetFloat("_ColorMask", v ? 15.0f : 0.0f);
}

void SpriteMask::update() {
    // Has to come first, since it may change the id that the two calls after it write into the
    // materials.
    updateMask();
    updateSprites(transform());
    updateMaskingComponents();
}

// Extends the mask to the listed objects, which need not be below it. An object without a masking
// component gets one, an unowned one is claimed, and one belonging to another mask, or with
// several components, is passed over.
void SpriteMask::updateMaskingComponents() {
    for (Ref<GameObject>& entry : maskedObjects) {
        if (!entry) continue;
        auto all = entry->GetComponents<SpriteMaskingComponent>();
        SpriteMaskingComponent* c = all.size() == 1 ? all.front() : nullptr;
        if (c == this) {
            entry = nullptr;  // the mask's own object is masked through its subtree already
            continue;
        }
        if (all.empty()) {
            entry->AddComponent<SpriteMaskingComponent>()->owner = this;
        } else if (c && !c->owner) {
            c->owner = this;
        } else if (!c || c->owner != this) {
            continue;  // another mask's root
        }
        updateSprites(entry->transform());
    }
    // Emptied entries go after the loop, as erasing inside it would upset the iteration.
    std::erase_if(maskedObjects, [](const Ref<GameObject>& e) { return !e; });
}

void SpriteMask::updateMask() {
    if (!m_setUp) return;
    // The old id is given back before a new one is sought; otherwise a full level would refuse a
    // mask that already has a place in it.
    ReleaseId();
    int level = 0;
    // The level is the number of enabled masking components above; disabled masks do not count.
    // Two of them make level 2, with ids from 32.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (SpriteMaskingComponent* c = SingleMaskingComponent(t); c && c->isEnabled()) ++level;
    if (level > kMaxLevels) {
        Debug::LogError("Maximum number of mask levels has been exceeded: max=" + std::to_string(kMaxLevels) +
                        " current=" + std::to_string(level));
        level = kMaxLevels;
    }
    m_level = level;
    int id = AllocateId(level);
    if (id < 0) {
        Debug::LogError("Maximum number of mask per levels has been exceeded: " + std::to_string(kIdsPerLevel));
        // With id 0 MaskWithId finds no mask, so the content is drawn unmasked.
        id = 0;
    }
    m_stencilId = id;
    m_maskMaterial->setRenderQueue(maskRenderQueue());
    m_maskMaterial->SetFloat("_Stencil", float(id));
    m_maskMaterial->SetFloat("_StencilComp", float(isRoot() ? StencilCompare::Always : StencilCompare::Less));
    // Each level from the second on drops one more high bit: level 1 reads with 255, level 2 with
    // 127, level 3 with 63.
    m_maskMaterial->SetFloat("_StencilReadMask", float(isRoot() ? 255 : (255 >> (level - 1))));
}

void SpriteMask::updateSprites() { updateSprites(transform()); }

// Chooses the id and comparison for t and what lies below it. Plain content asks for Equal,
// content of a disabled mask with none above for Always. Nested inverted content uses Less: with
// id 64 inside a mask of 128, a stencil test passes where 128 is stored and fails where 64 is.
void SpriteMask::updateSprites(Transform* t) {
    if (!m_setUp) return;
    int reference;
    StencilCompare comparison;
    if (m_hasParentOverride) {
        reference = m_parentOverride;
        comparison = isEnabled() && m_inverted ? StencilCompare::Less : StencilCompare::Equal;
    } else {
        reference = m_stencilId;
        if (!isEnabled()) comparison = StencilCompare::Always;
        else if (m_inverted) comparison = isRoot() ? StencilCompare::NotEqual : StencilCompare::Less;
        else comparison = StencilCompare::Equal;
    }
    ApplyToSubtree(t, comparison, reference);
}

void SpriteMask::ApplyMaterial(Renderer* r, StencilCompare comparison, int reference) {
    MaterialPtr* slot = MaterialSlot(r);
    if (!slot) return;
    MaterialPtr m = *slot;
    // A material that cannot hold the two stencil values is replaced by the mask's default
    // material, which all such renderers share.
    if (!m || !m->HasProperty("_Stencil") || !m->HasProperty("_StencilComp") || forceDefaultMaterialOnChilds) {
        m = m_defaultMaterial;
        SetMaterial(r, m);
    } else if (forceIndividualMaterialOnChilds && m->asset()) {
        // The copy is no longer marked as an asset, so the next update finds it in the slot and
        // does not copy it again.
        m = IndividualCopy(m);
        SetMaterial(r, m);
    }
    m->setRenderQueue(spriteRenderQueue());
    // Written into the material object itself, so renderers sharing that material share the id and
    // comparison too.
    m->SetFloat("_Stencil", float(reference));
    m->SetFloat("_StencilComp", float(comparison));
}

MaterialPtr SpriteMask::IndividualCopy(const MaterialPtr& shared) {
    // Renderers that shared one asset go on sharing one copy, as the copies are kept by the asset
    // they came from.
    auto it = m_individual.find(shared.get());
    if (it != m_individual.end()) return it->second;
    auto copy = std::make_shared<Material>(*shared);
    copy->setName(shared->name() + " (Clone)");
    copy->setAsset(false);
    // The asset itself goes back to drawing unmasked for whoever else shares it.
    shared->SetFloat("_Stencil", 0);
    shared->SetFloat("_StencilComp", float(StencilCompare::Always));
    m_individual[shared.get()] = copy;
    return copy;
}

// Walks down from t, giving each renderer the id and comparison, and stops at the borders of other
// masks. How it goes on depends on the masking component it meets.
void SpriteMask::ApplyToSubtree(Transform* t, StencilCompare comparison, int reference) {
    GameObject* go = t->gameObject();
    // Leaves out the object together with everything below it.
    if (go->GetComponent<SkipMasking>()) return;
    if (go->GetComponent<SpriteMaskingPart>()) {
        // The renderer becomes part of the mask's shape, not of its content; its children are not
        // visited.
        if (Renderer* r = go->GetComponent<Renderer>()) SetMaterial(r, m_maskMaterial);
        return;
    }
    bool ownRenderer = true;
    if (SpriteMaskingComponent* c = SingleMaskingComponent(t)) {
        if (c == this) {
            // The renderer on the mask's own object draws the mask and must keep the mask
            // material.
            ownRenderer = false;
        } else if (c->owner != this) {
            if (auto* other = dynamic_cast<SpriteMask*>(c)) {
                if (other->isEnabled()) {
                    // An enabled nested mask looks after its own subtree. It is updated here
                    // because its level may have changed with this mask.
                    other->update();
                    return;
                }
                // A disabled mask's shape is left alone, but its children are treated as content
                // of this mask.
                ownRenderer = false;
            } else if (c->isEnabled()) {
                // This branch belongs to another enabled mask through a plain masking component.
                return;
            }
        }
    }
    if (ownRenderer)
        if (Renderer* r = go->GetComponent<Renderer>()) ApplyMaterial(r, comparison, reference);
    for (int i = 0; i < t->childCount(); ++i) ApplyToSubtree(t->GetChild(i), comparison, reference);
}

SpriteMask* SpriteMask::getParentMask(Transform* t) {
    // The search starts at the parent, so a mask on t itself is not its own parent mask. Since the
    // owner is returned, an object listed in maskedObjects leads to its mask even from outside
    // that mask's subtree.
    for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (SpriteMaskingComponent* c = SingleMaskingComponent(p); c && c->isEnabled()) return c->owner;
    return nullptr;
}

// Brings one subtree in line with the nearest enabled mask above it, without updating the whole
// mask. With no such mask it returns null and leaves the materials unchanged.
SpriteMask* SpriteMask::updateFor(Transform* t) {
    SpriteMask* mask = getParentMask(t);
    if (mask) mask->updateSprites(t);
    return mask;
}

// One convex outline in the mask's local space, y up. Being convex it covers holes and dents;
// LocalPieces gives the shape that clipping uses.
std::vector<Vector2> SpriteMask::LocalOutline() const {
    auto box = [](Rect r) { return std::vector<Vector2>{{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}; };
    const Rect rect{-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
    switch (m_type) {
        case Type::Rectangle: return box(rect);
        case Type::Texture: {
            if (!m_texture) return box(rect);
            // Picture rows count downwards and local y upwards, so y is taken off the top edge: in
            // a picture 100 high on a rectangle from -50 to 50, row 25 lands at 50 - 25 = 25.
            const auto& hull = CachedHull(m_texture, {0, 0, m_texture->width(), m_texture->height()});
            std::vector<Vector2> out;
            for (Vector2 p : hull)
                out.push_back({rect.xMin() + p.x / float(m_texture->width()) * rect.width,
                               rect.yMax() - p.y / float(m_texture->height()) * rect.height});
            return out;
        }
        case Type::Sprite: {
            if (!m_sprite) return {};
            const Rect b = m_sprite->bounds();
            std::vector<Vector2> out = SpriteAlphaOutline(*m_sprite);
            for (Vector2& p : out) p = {b.xMin() + p.x * b.width, b.yMin() + p.y * b.height};
            return out;
        }
        case Type::CustomMesh:
            if (auto* f = gameObject()->GetComponent<MeshFilter>(); f && f->mesh()) return MeshHull(*f->mesh());
            return {};
        case Type::None: return {};
    }
    return {};
}

// The shape as convex pieces in local space. A mask without its sprite or mesh, or with a wholly
// transparent picture, gives no pieces, which BeginMasked takes as nothing inside.
ShapeClip::Region SpriteMask::LocalPieces() const {
    const Rect rect{-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
    ShapeClip::Region out;
    switch (m_type) {
        case Type::Rectangle: out.push_back(LocalOutline()); break;
        case Type::Texture:
            if (!m_texture) {
                out.push_back(LocalOutline());
                break;
            }
            for (const auto& piece : CachedPieces(m_texture, {0, 0, m_texture->width(), m_texture->height()})) {
                std::vector<Vector2> p;
                for (Vector2 v : piece)
                    p.push_back({rect.xMin() + v.x / float(m_texture->width()) * rect.width,
                                 rect.yMax() - v.y / float(m_texture->height()) * rect.height});
                out.push_back(std::move(p));
            }
            break;
        case Type::Sprite: {
            if (!m_sprite) break;
            const Rect b = m_sprite->bounds();
            out = SpriteAlphaPieces(*m_sprite);
            for (auto& piece : out)
                for (Vector2& p : piece) p = {b.xMin() + p.x * b.width, b.yMin() + p.y * b.height};
            break;
        }
        case Type::CustomMesh:
            // The mesh's own triangles: its shape exactly.
            if (auto* f = gameObject()->GetComponent<MeshFilter>(); f && f->mesh()) {
                const Mesh& mesh = *f->mesh();
                // One or two indices left over at the end are ignored.
                for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                    std::vector<Vector2> tri;
                    for (size_t k = 0; k < 3; ++k) {
                        const int i = mesh.triangles[t + k];
                        // An index outside the vertices ends the triangle early, and the size
                        // check below then drops it.
                        if (i < 0 || size_t(i) >= mesh.vertices.size()) break;
                        tri.push_back({mesh.vertices[size_t(i)].x, mesh.vertices[size_t(i)].y});
                    }
                    if (tri.size() == 3) out.push_back(std::move(tri));
                }
            }
            break;
        case Type::None: break;
    }
    return out;
}

namespace {

SpriteMask* MaskWithId(int id) {
    if (id <= 0) return nullptr;
    // A linear search that relies on ids being unique among the masks in use. Disabled or inactive
    // masks do not match, even if a material still carries their id.
    for (SpriteMask* m : SpriteMask::Registry())
        if (m->alive() && m->isEnabled() && m->stencilId() == id && m->gameObject()->activeInHierarchy()) return m;
    return nullptr;
}

ShapeClip::Region ScreenPieces(const SpriteMask& m, const DrawContext& ctx) {
    const Matrix4x4 mvp = ctx.ModelView(m.transform()->localToWorldMatrix());
    ShapeClip::Region out = m.LocalPieces();
    for (auto& piece : out)
        for (Vector2& p : piece) p = DrawContext::Project(mvp, {p.x, p.y, 0});
    return out;
}

// An outline that is an upright rectangle, as a clip rectangle.
bool UprightBox(const std::vector<Vector2>& o, IntRect& out) {
    if (o.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = o[i], b = o[(i + 1) % 4];
        // A side that moves in both x and y is slanted, so a rotated mask fails here and is
        // clipped by shape instead.
        if (std::fabs(a.x - b.x) > 0.01f && std::fabs(a.y - b.y) > 0.01f) return false;
    }
    float x0 = o[0].x, x1 = x0, y0 = o[0].y, y1 = y0;
    for (Vector2 p : o) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The edges are rounded and the width taken from them, so boxes that share an edge still meet:
    // 10.4 to 20.6 becomes 10 to 21, a width of 11.
    const int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
    out = {ix0, iy0, int(std::lround(x1)) - ix0, int(std::lround(y1)) - iy0};
    return true;
}

}  // namespace

// Turns the renderer's material values into a clip and tells the caller how to draw. The result
// must go to EndMasked after drawing, so that a pushed clip is popped. Values that lead to no mask
// in use give kUnmasked.
SpriteMask::MaskDraw SpriteMask::BeginMasked(const Renderer& r, DrawContext& ctx) {
    MaterialPtr* slot = MaterialSlot(const_cast<Renderer*>(&r));
    if (!slot || !*slot) return kUnmasked;
    const MaterialPtr& m = *slot;
    // A mask's own shape writes no colour unless it is asked to show.
    if (m->shader() == "SpriteMask/Mask") return m->GetFloat("_ColorMask") == 0.0f ? kSkip : kUnmasked;
    if (!m->HasProperty("_StencilComp")) return kUnmasked;
    const int comp = int(m->GetFloat("_StencilComp"));
    const int reference = int(m->GetFloat("_Stencil"));
    if (comp == int(StencilCompare::Always)) return kUnmasked;
    SpriteMask* mask = MaskWithId(reference);
    if (!mask) return kUnmasked;
    // Where the mask wrote its value: inside its shape and inside every enabled mask above.
    // Each mask's shape as its alpha (or mesh) gives it, not its convex outline.
    ShapeClip clip;
    auto inside = [&](SpriteMask* m) {
        clip.insideRegions.push_back(ScreenPieces(*m, ctx));
        // A mask without pieces has no inside, so its content is hidden entirely; an empty region
        // alone would not say that.
        if (clip.insideRegions.back().empty()) clip.hidesAll = true;
    };
    auto addAncestors = [&](SpriteMask* from) {
        // Nested content must also lie inside each enabled mask further up, so one region is added
        // per mask.
        for (SpriteMask* p = getParentMask(from->transform()); p; p = getParentMask(p->transform())) inside(p);
    };
    if (comp == int(StencilCompare::Equal)) {
        inside(mask);
        addAncestors(mask);
    } else if (comp == int(StencilCompare::NotEqual) || comp == int(StencilCompare::Less)) {
        // Inverted: outside the mask's shape (and, nested, still inside the masks above).
        clip.outsideRegion = ScreenPieces(*mask, ctx);
        if (mask->isChild()) addAncestors(mask);
        // An inverted mask without a shape cuts nothing away, and with no masks above there is
        // nothing left to clip.
        if (clip.outsideRegion.empty() && clip.insideRegions.empty()) return kUnmasked;
    } else {
        return kUnmasked;
    }
    IntRect box;
    // One upright rectangle, the plain case, needs just a clip rectangle. Nested, inverted,
    // rotated or many-pieced masks go through the shape clip.
    if (!clip.hidesAll && clip.outsideRegion.empty() && clip.insideRegions.size() == 1 &&
        clip.insideRegions[0].size() == 1 && UprightBox(clip.insideRegions[0][0], box)) {
        ctx.PushClip(box);
        return kClipRect;
    }
    ctx.PushShapeClip(std::move(clip));
    return kClipShape;
}

void SpriteMask::EndMasked(DrawContext& ctx, MaskDraw how) {
    // kSkip and kUnmasked pushed nothing, so nothing is popped for them.
    if (how == kClipRect) ctx.PopClip();
    else if (how == kClipShape) ctx.PopShapeClip();
}

}  // namespace engine
