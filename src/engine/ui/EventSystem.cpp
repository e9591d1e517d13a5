/*
 * Turns the state of the mouse or touch into handler calls on interface objects. Process, the
 * frame step, asks RaycastAll for the front-most graphic under the pointer and then takes its
 * press, hold or release branch; what a press records in the shared PointerEventData decides what
 * later frames drag, release or click. RaycastAll walks the trees of the root canvases with
 * Walker, which gives every hit a sort key, and orders the hits with FrontOf. ExitAndEnter keeps
 * the chain of hovered objects in step with the current hit.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
struct EsState {
    int dragThreshold = 10;
    bool enabled = true;
    Ref<GameObject> selected;
    // True while select and deselect handlers run, so that a handler cannot start another
    // selection change.
    bool selecting = false;
    PointerEventData pointer;
    // Outlives the release, unlike pointer.pointerPress, because the next press compares itself
    // with it to count repeated clicks.
    Ref<GameObject> lastPressed;
};
EsState& S() {
    static EsState s;
    return s;
}

// Front-to-back order of a drawing item (a root canvas or a nested one that sorts itself).
struct ItemKey {
    int overlay = 0;       // 1: an overlay canvas (in front of every camera)
    float cameraDepth = 0;
    int layer = 0;
    int order = 0;
    float z = 0;
    // KeyOf puts the walk counter here; a hit then replaces it with its own number in the walk.
    int tree = 0;
};

// Strict ordering for the sort: the first field that differs decides. Camera depth, layer and z
// count only between canvases that are not overlays, so two overlays with orders 5 and 2 are
// settled by order alone, 5 in front. A smaller z is nearer and wins; at a full tie the later
// place in the tree does.
bool FrontOf(const ItemKey& a, const ItemKey& b) {
    if (a.overlay != b.overlay) return a.overlay > b.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (!a.overlay && a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (!a.overlay && a.z != b.z) return a.z < b.z;
    return a.tree > b.tree;
}

ItemKey KeyOf(Canvas* item, int tree) {
    ItemKey k;
    k.overlay = item->isScreenOverlay() ? 1 : 0;
    if (Camera* c = item->eventCamera()) k.cameraDepth = c->depth();
    k.layer = SortingLayer::GetLayerValueFromID(item->sortingLayerID());
    k.order = item->sortingOrder();
    k.z = item->transform()->position().z;
    k.tree = tree;
    return k;
}

struct Hit {
    RaycastResult result;
    ItemKey key;
};

// Visits a canvas tree parent first. One Walker serves all the canvases of a raycast, so its
// counter keeps rising from one canvas to the next and later trees win ties.
struct Walker {
    Vector2 screen;
    std::vector<Hit>& hits;
    int counter = 0;

    // `parent`: the parent's rectangle (null when the parent has none), so that each
    // rectangle is worked out once, from its parent's. `inMasks`: whether the point falls
    // inside every mask above; a mask's answer holds for everything under it, so each mask
    // is asked once.
    void Walk(GameObject* go, Canvas* item, ItemKey key, Vector3 world, const Rect* parent, bool inMasks) {
        // One look at the components: the first live canvas and rectangle (as GetComponent
        // finds them), whether an enabled mask clips the children, whether any graphic is here.
        Canvas* nested = nullptr;
        RectTransform* rt = nullptr;
        bool masked = false, graphics = false;
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            if (!comp->alive()) continue;
            if (!nested && comp->isKind(Component::KindCanvas)) nested = static_cast<Canvas*>(comp);
            if (!rt && comp->isKind(Component::KindRectTransform)) rt = static_cast<RectTransform*>(comp);
            if (comp->isKind(Component::KindGraphic)) graphics = true;
            if (comp->enabled() && comp->isKind(Component::KindMask | Component::KindRectMask)) masked = true;
        }
        // A nested canvas that sorts itself starts a new drawing item, and its key passes down to
        // everything below it. Other nested canvases stay part of the item around them.
        if (nested && nested != item && nested->enabled() && nested->overrideSorting()) {
            item = nested;
            key = KeyOf(nested, counter);
        }
        // Taken before the children are walked, so a child has a higher number than its parent and
        // lies in front of it.
        int depth = counter++;
        Rect own{};
        if (rt) own = rt->RectWithin(parent);
        if (inMasks && graphics) {
            for (const auto& c : go->components()) {
                if (!c->isKind(Component::KindGraphic)) continue;
                auto* g = static_cast<Graphic*>(c.get());
                if (!g->alive() || !g->enabled() || !g->raycastTarget()) continue;
                if (!g->Raycast(world, rt ? own : g->rectTransform()->rect())) continue;
                // Asked last because it concerns the groups above rather than the shape: only
                // graphics the point really falls on get this far.
                if (!CanvasGroup::BlocksRaycastsFor(go)) continue;
                Hit h;
                h.result.gameObject = go;
                h.result.graphic = g;
                h.result.canvas = item;
                h.result.worldPosition = world;
                h.result.screenPosition = screen;
                h.result.depth = depth;
                h.key = key;
                h.key.tree = depth;  // later in the tree is in front
                hits.push_back(h);
            }
        }
        // Done after the object's own graphics are tested, so a mask limits its children but not
        // the graphic beside it.
        if (masked) {
            RectTransform* mask = RectOf(go);
            if (!rt) {
                rt = mask;
                own = mask->rect();
            }
            inMasks = inMasks && mask->ContainsWorldPoint(world, own);
        }
        // Children are walked even when the point is outside a mask: they add no hits there, but
        // they still take their numbers and the tree order does not depend on the point.
        for (Transform* t : go->transform()->children()) {
            GameObject* child = t->gameObject();
            if (child->alive() && child->activeSelf()) Walk(child, item, key, world, rt ? &own : nullptr, inMasks);
        }
    }
};
}  // namespace

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Negative values become 0, at which a drag begins on the first held frame after the press, even
// without movement.
void EventSystem::setPixelDragThreshold(int px) { S().dragThreshold = px < 0 ? 0 : px; }
bool EventSystem::enabled() { return S().enabled; }
void EventSystem::setEnabled(bool v) { S().enabled = v; }
const PointerEventData& EventSystem::pointer() { return S().pointer; }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

// Passing null clears the selection. The new object is stored before the handlers run, so
// OnDeselect on the old one already sees its successor as selected; calls made from inside either
// handler are ignored.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    EsState& s = S();
    if (s.selecting) return;
    if (s.selected.get() == go) return;
    s.selecting = true;
    GameObject* old = s.selected.get();
    s.selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
    s.selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Hit> hits;
    Walker w{screen, hits, 0};
    for (Canvas* canvas : Canvas::Active()) {
        // Nested canvases are skipped here because the walk from their root reaches them.
        if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
        auto* ray = canvas->gameObject()->GetComponent<GraphicRaycaster>();
        if (!ray || !ray->enabled()) continue;
        Camera* cam = canvas->eventCamera();
        Vector3 world{screen.x, screen.y, 0};
        if (cam) {
            Rect pr = cam->pixelRect();
            if (!pr.Contains(screen) && !(screen.x == pr.xMax() || screen.y == pr.yMax())) continue;
            world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        }
        // The number the root object itself is about to get in the walk.
        int base = w.counter;
        // The root's rectangle is within its parent's, as rect() has it.
        const RectTransform* own = canvas->gameObject()->GetComponent<RectTransform>();
        const RectTransform* above = own ? own->parentRect() : nullptr;
        const Rect aboveRect = above ? above->rect() : Rect{};
        w.Walk(canvas->gameObject(), canvas, KeyOf(canvas, base), world, above ? &aboveRect : nullptr, true);
    }
    // Graphics on the same object have equal keys; the stable sort leaves them in component order,
    // so the first one counts as the front.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return FrontOf(a.key, b.key); });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(h.result);
    return out;
}

// Casts afresh at the current mouse position instead of reading the stored pointer state, so it
// answers even when no button is held.
bool EventSystem::IsPointerOverGameObject() {
    Vector3 m = Input::mousePosition();
    return !RaycastAll({m.x, m.y}).empty();
}

namespace {
// Moves the hover from the last entered object to `enter`, null meaning nothing. Going from A/B/C
// to A/D, the common ancestor is A: C and B get the exit, D gets the enter, and A hears nothing.
void ExitAndEnter(PointerEventData& d, GameObject* enter) {
    GameObject* current = d.pointerEnter.get();
    // With no target, or no living previous one, there is no shared ancestor to keep: everything
    // still hovered is left, in reverse order of being added.
    if (!enter || !current) {
        for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
            if (GameObject* h = it->get()) EventSystem::Execute<IPointerExitHandler>(h, [&](IPointerExitHandler* x) { x->OnPointerExit(d); });
        d.hovered.clear();
        if (!enter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (current == enter && enter) return;
    // The lowest common ancestor stays hovered.
    GameObject* common = nullptr;
    if (current)
        for (Transform* a = current->transform(); a && !common; a = a->parent())
            for (Transform* b = enter->transform(); b; b = b->parent())
                if (a == b) {
                    common = a->gameObject();
                    break;
                }
    if (current) {
        // Climbs from the old object and stops below the common ancestor. When the trees share
        // none, `common` is null and the climb goes up to the root.
        for (Transform* t = current->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* g = t->gameObject();
            EventSystem::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* x) { x->OnPointerExit(d); });
            d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [g](const Ref<GameObject>& r) { return r.get() == g || !r; }),
                            d.hovered.end());
        }
    }
    // Set before the enter handlers run, so they already see the new target in the event data.
    d.pointerEnter = enter;
    for (Transform* t = enter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* g = t->gameObject();
        EventSystem::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler* x) { x->OnPointerEnter(d); });
        d.hovered.emplace_back(g);
    }
}
}  // namespace

void EventSystem::Process() {
    EsState& s = S();
    PointerEventData& d = s.pointer;
    if (!s.enabled) return;
    bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
    if (!down && !held && !up) return;  // touch screen: nothing happens without a touch
    Vector3 m = Input::mousePosition();
    Vector2 p{m.x, m.y};
    // A new press has no movement: the stored position belongs to an earlier touch and would give
    // a jump.
    d.delta = down ? Vector2{0, 0} : p - d.position;
    d.position = p;
    d.button = 0;
    d.used = false;
    std::vector<RaycastResult> hits = RaycastAll(p);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();

    if (down) {
        d.eligibleForClick = true;
        d.dragging = false;
        // Set again for every press, before OnInitializePotentialDrag, where a handler can turn it
        // off for this press alone.
        d.useDragThreshold = true;
        d.pressPosition = p;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        d.pressEventCamera = d.pointerCurrentRaycast.canvas ? d.pointerCurrentRaycast.canvas->eventCamera() : nullptr;
        // Pressing elsewhere drops the selection.
        GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
        // Pressing the selected object, or a child that leads up to it, keeps the selection.
        // Nothing here selects the pressed object; that takes a separate call to
        // SetSelectedGameObject.
        if (selectable != s.selected.get()) SetSelectedGameObject(nullptr);
        ExitAndEnter(d, hit);
        GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
        // An object that handles clicks but not presses still has to be remembered, or the release
        // would find nothing to click.
        if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
        float now = Time::unscaledTime();
        // The gap is measured from the previous press on unscaled time. Presses on one object at
        // 1.0, 1.2 and 1.6 s count 1, 2 and 1, since the last gap is 0.4 s.
        if (pressed && pressed == s.lastPressed.get() && now - d.clickTime < 0.3f) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        s.lastPressed = pressed;
        d.pointerPress = pressed;
        d.rawPointerPress = hit;
        d.pointerDrag = GetEventHandler<IDragHandler>(hit);
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
        return;
    }
    if (held) {
        ExitAndEnter(d, hit);
        GameObject* drag = d.pointerDrag.get();
        if (!drag) return;
        if (!d.dragging) {
            // Measured in a straight line from the press point, not summed over frames. With a
            // threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
            // away.
            float dist = (d.position - d.pressPosition).magnitude();
            if (!d.useDragThreshold || dist >= float(s.dragThreshold)) {
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
                d.dragging = true;
            }
        }
        if (d.dragging) {
            // When another object takes the drag, the pressed one gets its release now and loses
            // the click. An object that is both pressed and dragged keeps its press, and can still
            // be clicked on release.
            if (GameObject* press = d.pointerPress.get(); press && press != drag) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress = nullptr;
                d.rawPointerPress = nullptr;
            }
            // Holding still during a drag sends nothing.
            if (d.delta.x != 0 || d.delta.y != 0) Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
        }
        return;
    }
    // Released.
    if (GameObject* press = d.pointerPress.get()) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // Read again because OnPointerUp receives the event data and may have changed it.
    GameObject* press = d.pointerPress.get();
    // The click needs the handler found under the release point to be the pressed object itself;
    // releasing elsewhere sends only the pointer-up.
    if (press && press == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(d); });
    }
    // Comes after the drop, with `dragging` still true, so both handlers see the drag as it was;
    // the fields are cleared afterwards.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.dragging = false;
    d.pointerDrag = nullptr;
    // Once the touch ends nothing is hovered. The last pressed object and its click time stay for
    // the next press.
    ExitAndEnter(d, nullptr);
}

// Sends no events: the selected and hovered objects are simply forgotten, and the threshold and
// enabled flag return to their defaults.
void EventSystem::Reset() { S() = EsState{}; }

}  // namespace engine::ui
