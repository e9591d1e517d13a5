/*
 * Turns the graphics drawn under a root into boxes in screen pixels and tests each text's block
 * against its own rectangle, the nearest picture above it in the hierarchy, the screen and the
 * other graphics. CheckTexts updates the canvases, gathers the items depth first, and only then
 * compares them, so an item's place in the list follows the tree order. A text is measured in
 * local units and then projected, while an image counts only for the part left after its sprite's
 * clear margins. Those margins are kept in a static map across calls, because finding them means
 * reading the sprite's pixels.
 */
#include "support/TextFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace testing_support {

using namespace engine;
using namespace engine::ui;

namespace {

// Goes from the object upward and puts each parent's name in front, so a Label in a Panel under
// Root gives "Root/Panel/Label". The path starts at the top of the hierarchy, not at the checked
// root, and the allowed prefixes must start there too.
std::string PathOf(GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// The camera is that of the root canvas. A root canvas without one is taken to have world units
// equal to pixels, so x and y pass through; an object outside a canvas uses the main camera.
Vector2 ToScreen(GameObject* go, Vector2 local) {
    const Vector3 world = go->transform()->TransformPoint({local.x, local.y, 0});
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    Camera* cam = root ? root->eventCamera() : Camera::main();
    if (root && !cam) return {world.x, world.y};
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// All four corners are projected because a rotation or a negative scale can put any of them on any
// side. The result is the upright box around them, so a rotated rectangle gets a box larger than
// itself.
ScreenBox BoxOf(GameObject* go, const Rect& local) {
    const Vector2 corners[4] = {ToScreen(go, {local.xMin(), local.yMin()}), ToScreen(go, {local.xMax(), local.yMin()}),
                                ToScreen(go, {local.xMin(), local.yMax()}), ToScreen(go, {local.xMax(), local.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Width and height are each tested before they are multiplied: boxes apart by 10 pixels both ways
// give -10 and -10, whose product would pass for 100 shared pixels.
float Overlap(const ScreenBox& a, const ScreenBox& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const float h = std::min(a.top(), b.top()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// The tolerance applies to each side separately: with 2, a block from -2 to 102 still fits a box
// from 0 to 100.
bool Inside(const ScreenBox& inner, const ScreenBox& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.right() <= outer.right() + tolerance &&
           inner.y >= outer.y - tolerance && inner.top() <= outer.top() + tolerance;
}

// For messages only. The comparisons use the unrounded values.
std::string Px(float v) { return std::to_string(int(std::lround(v))); }

// What a text lays out to: its block in its rectangle's local units and the rectangle.
struct Layout {
    // Stays false for an empty text, a font size of zero or a rectangle without size; the block is
    // meaningful only when this is true.
    bool shown = false;
    float scale = 1;  // screen pixels per local unit
    Rect rect;
    Rect block;
};

Layout LayOut(Text* text) {
    Layout out;
    RectTransform* rt = text->rectTransform();
    if (!rt || text->text().empty() || text->fontSize() <= 0) return out;
    out.rect = rt->rect();
    const ScreenBox box = BoxOf(text->gameObject(), out.rect);
    // Taken from the width, or from the height when the width is zero: a rectangle 200 units wide
    // that covers 100 pixels gives 0.5.
    out.scale = out.rect.width > 0 ? box.w / out.rect.width : out.rect.height > 0 ? box.h / out.rect.height : 0;
    if (out.scale <= 0) return out;
    // Measured with the settings for the screen scale and divided back, so the block is in the
    // rectangle's units: 300 measured at scale 2 becomes 150.
    const Vector2 size = TextCache::Measure(text->text(), text->Settings(out.scale)) / out.scale;
    const int hx = HorizontalOf(text->alignment()), vy = VerticalOf(text->alignment());
    const Rect& r = out.rect;
    // The block may be larger than the rectangle and then sticks out according to the alignment:
    // 140 units centred in 0..100 start at -20. As y points up, a top-aligned block hangs from
    // yMax.
    const float x = hx == 0 ? r.xMin() : hx == 1 ? r.center().x - size.x * 0.5f : r.xMax() - size.x;
    const float y = vy == 0 ? r.yMax() - size.y : vy == 1 ? r.center().y - size.y * 0.5f : r.yMin();
    out.block = {x, y, size.x, size.y};
    out.shown = true;
    return out;
}

// The opaque part of a sprite: how many pixel rows and columns at each side are (nearly)
// clear, as left, bottom, right, top.
Vector4 ClearMargins(const Sprite& sprite) {
    // Kept by the picture (its texture's id and version) and the rectangle, never by the
    // sprite's address: a sprite made after another has gone may be given the same address.
    using Key = std::tuple<uint64_t, uint64_t, float, float, float, float>;
    static std::map<Key, Vector4> cache;
    const Rect rect = sprite.rect();
    // Sprites without a texture use 0 for id and version; they get zero margins whatever their
    // rectangle.
    const Key key{sprite.texture() ? sprite.texture()->id() : 0, sprite.texture() ? sprite.texture()->version() : 0,
                  rect.x, rect.y, rect.width, rect.height};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Vector4 m{0, 0, 0, 0};
    if (sprite.texture()) {
        Texture& tex = *sprite.texture();
        const Rect r = sprite.rect();
        const int x0 = int(r.x), y0 = int(r.y), w = int(r.width), h = int(r.height);
        // The range starts inside out, so the first opaque pixel sets both ends. If no pixel
        // reaches half alpha, maxX stays -1 and the margins stay zero: the whole rectangle counts.
        int minX = w, maxX = -1, minY = h, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (tex.GetPixel(x0 + x, y0 + y).a >= 0.5f) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // In a sprite 100 pixels wide with opaque columns 10 to 94, the left margin is 10 and the
        // right one 100 - 1 - 94 = 5.
        if (maxX >= 0) m = {float(minX), float(minY), float(w - 1 - maxX), float(h - 1 - maxY)};
    }
    cache[key] = m;
    return m;
}

// The part of an image's rectangle a player sees as the plate: the rectangle less the
// sprite's clear margins (its shadow, its rounded edge), as the image stretches or slices it.
Rect VisibleRect(Image* image) {
    const Rect r = image->rectTransform()->rect();
    const SpritePtr& sprite = image->overrideSprite();
    // Also keeps the divisions by the sprite's size further down from dividing by zero.
    if (!sprite || sprite->rect().width <= 0 || sprite->rect().height <= 0) return r;
    const Vector4 m = ClearMargins(*sprite);
    float l, b, ri, t;
    if (image->type() == ImageType::Sliced && sprite->hasBorder()) {
        // A border's pixels keep their size (shrunk when the rectangle is smaller than them).
        const Vector4 border = sprite->border();
        // Sprite pixels per local unit: a sprite of 200 on a canvas of 100, with a multiplier of
        // 1, gives 2, so a border of 30 pixels takes 15 units.
        const float ppu = image->pixelsPerUnitMultiplier() * sprite->pixelsPerUnit() /
                          (image->canvas() ? image->canvas()->referencePixelsPerUnit() : 100.0f);
        // Borders that need 60 units in a rectangle 40 wide shrink to 40/60 of their size; borders
        // that fit keep a factor of 1.
        const float sx = (border.x + border.z) / ppu > r.width ? r.width / ((border.x + border.z) / ppu) : 1.0f;
        const float sy = (border.y + border.w) / ppu > r.height ? r.height / ((border.y + border.w) / ppu) : 1.0f;
        // A margin counts only as far as the border reaches, since the middle beyond it stretches
        // by another factor.
        l = std::min(m.x, border.x) / ppu * sx;
        ri = std::min(m.z, border.z) / ppu * sx;
        b = std::min(m.y, border.y) / ppu * sy;
        t = std::min(m.w, border.w) / ppu * sy;
    } else {
        // Here the margin grows with the picture: 10 clear columns of 100 take 30 units off a
        // rectangle 300 wide.
        l = m.x / sprite->rect().width * r.width;
        ri = m.z / sprite->rect().width * r.width;
        b = m.y / sprite->rect().height * r.height;
        t = m.w / sprite->rect().height * r.height;
    }
    return Rect::MinMax(r.xMin() + l, r.yMin() + b, r.xMax() - ri, r.yMax() - t);
}

// The alphas multiply, so a graphic can vanish although none of them is zero: 0.5 * 0.5 * 0.1 =
// 0.025 is below the limit.
bool Drawn(Graphic* g) {
    if (!g->enabled() || !g->gameObject()->activeInHierarchy()) return false;
    return g->color().a * g->tint().a * CanvasGroup::AlphaFor(g->gameObject()) > 0.05f;
}

// The order graphics draw in: their canvas item (sorting layer, order), then tree order.
using DrawKey = std::tuple<int, int, int>;
// A nested canvas without its own sorting takes the key of the nearest canvas above that overrides
// sorting or is the root. Tuples compare from the left, so the tree index decides only within one
// layer and order.
DrawKey KeyOf(GameObject* go, int treeIndex) {
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    while (canvas && !canvas->overrideSorting() && !canvas->isRootCanvas()) {
        Transform* up = canvas->transform()->parent();
        Canvas* next = up ? up->gameObject()->GetComponentInParent<Canvas>() : nullptr;
        if (!next) break;
        canvas = next;
    }
    if (!canvas) return {0, 0, treeIndex};
    return {SortingLayer::GetLayerValueFromID(canvas->sortingLayerID()), canvas->sortingOrder(), treeIndex};
}

// An object is not its own ancestor, so two graphics on one object are still compared with each
// other.
bool IsAncestor(GameObject* maybe, GameObject* of) {
    for (Transform* t = of->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == maybe) return true;
    return false;
}

// A text field's text scrolls inside the field: it may be longer than the field.
bool InTextField(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<InputField>()) return true;
    return false;
}

// A scroll list's rows may stand outside its view: only the view shows them.
bool InScrolledContent(GameObject* go) {
    // Starts at the parent, unlike the text field test: a text on the scroll rectangle's own
    // object is still held to the screen.
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<ScrollRect>()) return true;
    return false;
}

// The pointers are borrowed from the hierarchy, so the items hold only while it stays unchanged.
struct Item {
    Graphic* graphic;
    Text* text;  // when the graphic is a text
    DrawKey key;
    ScreenBox box;  // a text's block; another graphic's rectangle
    std::string path;
};

// Parents come before children and the index runs on across branches, so a higher one draws later
// within a canvas. An inactive object ends its whole branch.
void Collect(GameObject* go, int& index, std::vector<Item>& out) {
    if (!go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!Drawn(g)) continue;
        Item item{g, dynamic_cast<Text*>(g), KeyOf(go, index), {}, PathOf(go)};
        if (item.text) {
            // Leaves the text out entirely: it is not checked, and it does not count as covering
            // another text.
            if (InTextField(go)) continue;
            const Layout l = LayOut(item.text);
            if (!l.shown) continue;
            item.box = BoxOf(go, l.block);
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            item.box = BoxOf(go, VisibleRect(image));
        } else {
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            item.box = BoxOf(go, rt->rect());
        }
        out.push_back(item);
    }
    ++index;
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), index, out);
}

// A plain prefix of characters, not of whole names: "Root/Badge" also allows "Root/Badge2/Label".
bool Allowed(const std::string& path, const std::vector<std::string>& allowed) {
    for (const std::string& a : allowed)
        if (path.compare(0, a.size(), a) == 0) return true;
    return false;
}

}  // namespace

// Does not update the canvases or look at alpha: after a layout change the caller updates them
// first, and a faded-out text still has a box.
ScreenBox TextBlockOnScreen(GameObject* go) {
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    if (!text || !go->activeInHierarchy()) return {};
    const Layout l = LayOut(text);
    return l.shown ? BoxOf(go, l.block) : ScreenBox{};
}

ScreenBox RectOnScreen(GameObject* go) {
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    return rt ? BoxOf(go, rt->rect()) : ScreenBox{};
}

std::vector<TextMisfit> CheckTexts(GameObject* root, const TextFitOptions& options) {
    std::vector<TextMisfit> out;
    if (!root) return out;
    // Comes before the boxes are taken, so that pending layout changes are in the rectangles they
    // are computed from.
    Canvas::ForceUpdateCanvases();
    std::vector<Item> items;
    int index = 0;
    Collect(root, index, items);
    const float tol = options.tolerance;
    const ScreenBox screen{0, 0, float(Screen::width()), float(Screen::height())};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& t = items[i];
        if (!t.text) continue;
        auto report = [&](const std::string& why) { out.push_back({t.path, t.text->text(), why}); };
        const Layout l = LayOut(t.text);
        const float needH = l.block.height * l.scale, hasH = l.rect.height * l.scale;
        const float needW = l.block.width * l.scale, hasW = l.rect.width * l.scale;
        if (needH > hasH + tol)
            report(std::string(t.text->verticalOverflow() == VerticalWrapMode::Truncate ? "lines cut off" : "spills out") +
                   ": needs " + Px(needH) + " px of height, its rectangle has " + Px(hasH));
        if (needW > hasW + tol) report("wider than its rectangle: " + Px(needW) + " px in " + Px(hasW));
        // The plate or panel it stands on: the nearest picture among its parents.
        for (Transform* up = t.graphic->transform()->parent(); up; up = up->parent()) {
            auto* plate = up->gameObject()->GetComponent<Image>();
            auto* raw = up->gameObject()->GetComponent<RawImage>();
            Graphic* g = plate ? static_cast<Graphic*>(plate) : raw;
            // A picture too faint to see is passed over, and the text is judged against the next
            // one further up.
            if (!g || !Drawn(g)) continue;
            const ScreenBox box = plate ? BoxOf(up->gameObject(), VisibleRect(plate)) : RectOnScreen(up->gameObject());
            if (!Inside(t.box, box, tol))
                report("runs over the edge of " + PathOf(up->gameObject()) + " (block " + Px(t.box.x) + ".." +
                       Px(t.box.right()) + " x " + Px(t.box.y) + ".." + Px(t.box.top()) + ", box " + Px(box.x) +
                       ".." + Px(box.right()) + " x " + Px(box.y) + ".." + Px(box.top()) + ")");
            break;
        }
        if (!InScrolledContent(t.graphic->gameObject()) && !Inside(t.box, screen, tol))
            report("leaves the screen (block " + Px(t.box.x) + ".." + Px(t.box.right()) + " x " + Px(t.box.y) + ".." +
                   Px(t.box.top()) + ")");
        const float area = t.box.w * t.box.h;
        // The area is a divisor below, and an empty block cannot be covered.
        if (area <= 0) continue;
        for (size_t j = 0; j < items.size(); ++j) {
            if (j == i) continue;
            const Item& g = items[j];
            if (IsAncestor(g.graphic->gameObject(), t.graphic->gameObject())) continue;
            // A dim layer over the whole screen is not a picture over the text.
            if (g.box.w >= screen.w * 0.95f && g.box.h >= screen.h * 0.95f) continue;
            const bool otherText = g.text != nullptr;
            // A pair of texts comes up as (i, j) and (j, i); only j > i is kept. A picture with an
            // equal key, on the text's own object, is still compared.
            if (otherText ? j < i : g.key < t.key) continue;  // each pair of texts once; pictures drawn after
            if (!otherText && Allowed(t.path, options.coverAllowed)) continue;
            // Two texts are measured by the smaller block: a 10 x 10 number wholly inside a 200 x
            // 50 text gives 1, not 0.01. A picture is measured by the text's own area.
            const float share = Overlap(t.box, g.box) / std::min(area, otherText ? g.box.w * g.box.h : area);
            if (share > options.coverShare)
                report(std::string(otherText ? "overlaps the text " : "lies under ") + g.path + " (" +
                       std::to_string(int(std::lround(share * 100))) + "%)");
        }
    }
    return out;
}

std::string Describe(const std::vector<TextMisfit>& misfits) {
    std::ostringstream s;
    for (const TextMisfit& m : misfits) s << "  " << m.path << " \"" << m.text << "\": " << m.why << "\n";
    return s.str();
}

}  // namespace testing_support
