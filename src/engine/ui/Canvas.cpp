/*
 * Places, scales and draws interface trees. For a root canvas, CanvasScaler first sets the scale
 * factor, then PlaceAsRoot turns that factor and the screen or camera size into a rectangle and a
 * transform. Draw walks the objects below a canvas, carrying alpha down and pushing clips for
 * masks, and leaves out nested canvases that sort on their own. Mode and camera are decided on the
 * root canvas, so nested canvases follow it. CanvasGroup answers the same kind of question
 * upwards, from an object through its parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> out;
    ActiveInto(out);
    return out;
}

// Checks the object's active state but not whether the canvas itself is enabled, so callers that
// care must test that themselves.
void Canvas::ActiveInto(std::vector<Canvas*>& out) {
    out.clear();
    ForEach([&out](Canvas* c) {
        if (c->alive() && c->gameObject() && c->gameObject()->activeInHierarchy()) out.push_back(c);
    });
}

Canvas::Canvas() {
    addKind(KindCanvas);
    Graphics::EnsureInstalled();
    UiSystem::EnsureInstalled();
}

void Canvas::Awake() { RectOf(gameObject()); }

// Only enabled canvases above count: a canvas whose canvas parents are all disabled is a root
// itself.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// The walk goes on to the top instead of stopping at the first hit, so with several nested
// canvases the outermost enabled one wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

RenderMode Canvas::effectiveMode() const {
    Camera* camera = nullptr;
    // The cast is needed only because rootCanvas() hands out a non-const pointer; nothing is
    // changed through it.
    return const_cast<Canvas*>(this)->rootCanvas()->RootModeAndCamera(camera);
}

Camera* Canvas::eventCamera() const {
    Camera* camera = nullptr;
    const_cast<Canvas*>(this)->rootCanvas()->RootModeAndCamera(camera);
    return camera;
}

// The camera is certain to be non-null only when the result is ScreenSpaceCamera. An overlay,
// chosen or fallen back to, gives null, and a world canvas may give null when there is no main
// camera. PlaceAsRoot and ApplyToRoot rely on this when they use the camera unchecked.
RenderMode Canvas::RootModeAndCamera(Camera*& camera) const {
    camera = nullptr;
    if (m_mode == RenderMode::ScreenSpaceOverlay) return m_mode;
    camera = m_camera.get();
    if (!camera) camera = Camera::main();
    if (m_mode == RenderMode::ScreenSpaceCamera && !camera) return RenderMode::ScreenSpaceOverlay;
    return m_mode;
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) return;
    PlaceAsRoot(float(Screen::width()), float(Screen::height()));
}

void Canvas::PlaceAsRoot(float screenWidth, float screenHeight) {
    RectTransform* rt = RectOf(gameObject());
    Transform* t = transform();
    // Every pass asks this of the same few canvases, nearly always already in place. An
    // overlay with no parent is placed by its local values alone: when they are already what
    // the placing below would set, it would set nothing, so it is not gone through.
    if (m_mode == RenderMode::ScreenSpaceOverlay && !t->parent()) {
        const float W = screenWidth, H = screenHeight;
        const float f = m_scaleFactor;
        const Vector2 centre{0.5f, 0.5f};
        if (rt->anchorMin() == centre && rt->anchorMax() == centre && rt->pivot() == centre &&
            rt->sizeDelta() == Vector2{W / f, H / f} && t->localPosition() == Vector3{W * 0.5f, H * 0.5f, 0} &&
            t->localRotation() == Quaternion::identity() && t->localScale() == Vector3{f, f, f} &&
            rt->RestsWhereWritten())
            return;
    }
    Camera* cam = nullptr;
    const RenderMode mode = RootModeAndCamera(cam);
    if (mode == RenderMode::WorldSpace) return;
    float W = screenWidth, H = screenHeight;
    Vector3 pos{W * 0.5f, H * 0.5f, 0};
    Quaternion rot = Quaternion::identity();
    float scale = m_scaleFactor;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // The camera's own pixel rectangle replaces the screen size, so a camera that covers part
        // of the screen gets a canvas of that part.
        Rect pr = cam->pixelRect();
        W = pr.width;
        H = pr.height;
        const Transform* ct = cam->transform();
        rot = ct->rotation();
        pos = ct->position() + rot * Vector3{0, 0, m_planeDistance};
        // An orthographic view is twice orthographicSize high, so 2 * size / H is world units per
        // pixel. With size 5, H 1000 and factor 2 the scale is 0.02; the canvas is 1000 / 2 = 500
        // units high, and 500 * 0.02 = 10 fills the view exactly.
        scale = m_scaleFactor * (H > 0 ? 2.0f * cam->orthographicSize() / H : 1.0f);
    }
    // The size in canvas units: 1440 pixels at factor 2 make a canvas 720 wide. The division is
    // sound because setScaleFactor turns zero and negative factors into 1.
    Vector2 size{W / m_scaleFactor, H / m_scaleFactor};
    if (rt->anchorMin() != Vector2{0.5f, 0.5f}) rt->setAnchorMin({0.5f, 0.5f});
    if (rt->anchorMax() != Vector2{0.5f, 0.5f}) rt->setAnchorMax({0.5f, 0.5f});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->setPivot({0.5f, 0.5f});
    rt->SetDrivenSize(size);
    if (t->position() != pos) t->setPosition(pos);
    if (!(t->rotation() == rot)) t->setRotation(rot);
    // World scale `scale`, whatever the (non-canvas) parents do.
    Vector3 s{scale, scale, scale};
    // Divides the parent's scale out: a wanted 2 under a parent scaled 4 gives a local 0.5. An
    // axis the parent has flattened to zero cannot be divided out and takes the wanted scale as it
    // is.
    if (Transform* p = t->parent()) {
        Vector3 ps = p->lossyScale();
        s = {ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale};
    }
    if (t->localScale() != s) t->setLocalScale(s);
    rt->Apply();
}

bool Canvas::isScreenOverlay() const { return effectiveMode() == RenderMode::ScreenSpaceOverlay; }

// A nested canvas without its own sorting returns false here, because the DrawTree walk of the
// canvas above paints it in tree order.
bool Canvas::drawsItself() const { return isRootCanvas() || m_override; }

// Camera and layer are both taken from the root, so the layer of a nested canvas's own object has
// no say.
bool Canvas::DrawnBy(const Camera& camera) const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (effectiveMode() == RenderMode::ScreenSpaceCamera) return root->eventCamera() == &camera;
    return camera.DrawsLayer(root->gameObject()->layer());
}

Rect Canvas::WorldBounds() const {
    RectTransform* rt = RectOf(gameObject());
    return TransformRect(transform()->localToWorldMatrix(), rt->rect());
}

namespace {
// Runs over the whole interface every drawn frame: components are told apart by their kind
// marks, not by type tests.
void DrawTree(GameObject* go, DrawContext& ctx, float alpha, const GameObject* self) {
    // Group and mask settings are gathered in a pass of their own before anything is painted, so
    // the order of the components on the object does not decide whether they apply to its
    // graphics.
    bool clip = false;
    bool hideGraphic = false;
    bool shaped = false;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (!comp->alive() || !comp->enabled()) continue;
        if (comp->isKind(Component::KindCanvasGroup)) {
            auto* g = static_cast<CanvasGroup*>(comp);
            // An incoming 0.5 and a group at 0.5 give 0.25; if the group ignores its parents, the
            // result is 0.5.
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (comp->isKind(Component::KindMask)) {
            clip = true;
            hideGraphic = !static_cast<Mask*>(comp)->showMaskGraphic();
            shaped = true;
        } else if (comp->isKind(Component::KindRectMask)) {
            clip = true;
        }
    }
    ShapeClip shape;
    if (shaped) {
        // From here on the flag means that there is a real shape to clip to, no longer just that a
        // mask exists. A mask with no sprite or the plain white one keeps only the rectangle clip.
        shaped = false;
        if (auto* img = go->GetComponent<Image>(); img && img->sprite() && img->sprite() != Sprites::White()) {
            // The mask's picture by its alpha; one that fills its rectangle only clips to it.
            const std::vector<Vector2> hull = SpriteAlphaOutline(*img->sprite());
            // Four outline points, each within 0.01 of a corner of the unit square, count as a
            // full rectangle, which the cheaper rectangle clip already covers.
            const bool box = hull.size() == 4 && std::all_of(hull.begin(), hull.end(), [](Vector2 p) {
                                 return (p.x < 0.01f || p.x > 0.99f) && (p.y < 0.01f || p.y > 0.99f);
                             });
            if (!box) {
                ShapeClip::Region pieces = SpriteAlphaPieces(*img->sprite());
                // Outline points are fractions of the picture, stretched over the rectangle and
                // then projected. With xMin -50 and width 100, a point at 0.25 lands at -25 before
                // projection.
                const Rect r = RectOf(go)->rect();
                const Matrix4x4 mvp = ctx.ModelView(go->transform()->localToWorldMatrix());
                for (auto& piece : pieces)
                    for (Vector2& p : piece)
                        p = DrawContext::Project(mvp, {r.xMin() + p.x * r.width, r.yMin() + p.y * r.height, 0});
                // No pieces means nothing of the picture is opaque enough to show through, so the
                // children are hidden. This must be read before the pieces are moved away.
                shape.hidesAll = pieces.empty();
                shape.insideRegions.push_back(std::move(pieces));
                shaped = true;
            }
        }
    }
    // Leaves before any clip is pushed, so there is nothing to pop on this path.
    if (alpha <= 0.0f) return;
    if (!hideGraphic)
        for (const auto& c : go->components())
            if (c->isKind(Component::KindGraphic) && c->alive() && c->enabled()) static_cast<Graphic*>(c.get())->Paint(ctx, alpha);
    // Clips are pushed after the object's own graphics are painted, so they cut the children and
    // not the mask's own picture.
    if (clip) {
        RectTransform* rt = RectOf(go);
        ctx.PushClip(DrawContext::PixelBounds(ctx.ModelView(go->transform()->localToWorldMatrix()), rt->rect()));
    }
    if (shaped) ctx.PushShapeClip(std::move(shape));
    for (Transform* child : go->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (!cg->alive() || !cg->activeSelf()) continue;
        if (auto* nested = cg->GetComponent<Canvas>(); nested && nested->gameObject() != self && nested->enabled() && nested->overrideSorting())
            continue;  // drawn as an item of its own
        DrawTree(cg, ctx, alpha, self);
    }
    // Undone in the reverse order of the pushes, so the drawing context is handed back to the
    // parent's walk as it came.
    if (shaped) ctx.PopShapeClip();
    if (clip) ctx.PopClip();
}
}  // namespace

void Canvas::Draw(DrawContext& ctx) {
    // Groups above a nested canvas still fade it.
    float alpha = 1.0f;
    // Starts at the parent because DrawTree applies this object's own group; starting here would
    // count that group twice.
    if (!isRootCanvas())
        if (Transform* p = transform()->parent()) alpha = CanvasGroup::AlphaFor(p->gameObject());
    DrawTree(gameObject(), ctx, alpha, gameObject());
}

void Canvas::ForceUpdateCanvases() { UiSystem::LayoutAll(); }

// ---------------------------------------------------------------------------------------

namespace {
// The object's first live canvas group, as GetComponent finds it. The walks up the tree below
// pass many objects without a group (every selectable asks each frame), so each component's
// kind mark is looked at before its liveness.
CanvasGroup* GroupOn(const GameObject* go) {
    // A disabled group is still returned, so each caller tests enabled() and passes over it.
    for (const auto& c : go->components())
        if (c->isKind(Component::KindCanvasGroup) && c->alive()) return static_cast<CanvasGroup*>(c.get());
    return nullptr;
}
}  // namespace

float CanvasGroup::AlphaFor(GameObject* go) {
    float a = 1.0f;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        auto* g = GroupOn(t->gameObject());
        if (!g || !g->enabled()) continue;
        a *= g->alpha();
        // The break comes after the multiplication: a group that ignores its parents still counts
        // itself and only cuts off those above.
        if (g->ignoreParentGroups()) break;
    }
    return a;
}

bool CanvasGroup::InteractableFor(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent()) {
        auto* g = GroupOn(t->gameObject());
        if (!g || !g->enabled()) continue;
        // Tested before the break below, so a group that ignores its parents can still forbid by
        // itself. A disabled group neither forbids nor ends the walk.
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent()) {
        auto* g = GroupOn(t->gameObject());
        if (!g || !g->enabled()) continue;
        if (!g->blocksRaycasts()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------

float CanvasScaler::ComputeScale(float w, float h) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_scale;
    // The ratios and logarithms below need positive sizes; with anything else the canvas stays
    // unscaled.
    if (m_reference.x <= 0 || m_reference.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    switch (m_match) {
        // For a 1440x1920 screen and a 720x1280 reference the ratios are 2 and 1.5. Expand takes
        // 1.5, a canvas of 960x1280 that holds the whole reference; Shrink takes 2, a canvas of
        // 720x960 that lies within it.
        case ScreenMatchMode::Expand: return std::min(w / m_reference.x, h / m_reference.y);
        case ScreenMatchMode::Shrink: return std::max(w / m_reference.x, h / m_reference.y);
        default: break;
    }
    // Asked every layout pass with the same screen: the last answer is kept.
    Blend& last = m_lastBlend;
    if (last.valid && last.w == w && last.h == h && last.reference == m_reference && last.weight == m_weight) return last.scale;
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // weight 0.5 give logs 1 and -1, and so a scale of 1, where a plain average would give 1.25.
    float lw = std::log2(w / m_reference.x), lh = std::log2(h / m_reference.y);
    last = {true, w, h, m_reference, m_weight, std::pow(2.0f, lw + (lh - lw) * m_weight)};
    return last.scale;
}

void CanvasScaler::Apply() {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    // A scaler beside a nested canvas does nothing; the root's factor governs the tree.
    if (!canvas || !canvas->isRootCanvas()) return;
    ApplyToRoot(*canvas, float(Screen::width()), float(Screen::height()));
}

void CanvasScaler::ApplyToRoot(Canvas& canvas, float screenWidth, float screenHeight) const {
    float w = screenWidth, h = screenHeight;
    Camera* cam = nullptr;
    const RenderMode mode = canvas.RootModeAndCamera(cam);
    if (mode == RenderMode::ScreenSpaceCamera) {
        const Rect pixels = cam->pixelRect();
        w = pixels.width;
        h = pixels.height;
    }
    if (mode == RenderMode::WorldSpace) return;
    // Has to happen before PlaceAsRoot in the same pass, since the placing reads this factor for
    // both size and scale.
    canvas.setScaleFactor(ComputeScale(w, h));
    canvas.setReferencePixelsPerUnit(m_refPpu);
}

}  // namespace engine::ui
