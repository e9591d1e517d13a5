#include "engine/ui/UiSystem.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// What the last pass laid out, to tell whether the next one has anything to do.
struct LayoutRecord {
    bool valid = false;
    uint64_t changes = 0;             // Transform::layoutChanges() when the pass ended
    bool arranged = false;            // a layout group placed children in it
    std::vector<Canvas*> roots;       // the root canvases it laid out, in order
    int passes = 0;
};
LayoutRecord& Record() {
    static LayoutRecord r;
    return r;
}

// Components are told apart by their kind marks here, not by type tests: this runs over the
// whole interface. Each rectangle is worked out once, after its own layout group has placed
// its children, and handed to the children (a group places only its children).
// `parent`: the parent's rectangle, null when the parent has no RectTransform. Every object
// reached is watched from then on, so that moving it, changing its children or switching it
// on or off marks the interface for the next pass.
void LayoutTree(GameObject* go, const Rect* parent, bool isRoot, bool& arranged) {
    go->transform()->WatchForLayout();
    const RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : go->components()) {
        if (!rt && c->isKind(Component::KindRectTransform) && c->alive()) rt = static_cast<const RectTransform*>(c.get());
        if (!group && c->isKind(Component::KindLayoutGroup) && c->alive() && c->enabled())
            group = static_cast<LayoutGroup*>(c.get());
    }
    if (!isRoot && rt) rt->ApplyWithin(parent);
    if (group) {
        arranged = true;
        World::Get().Guard(group, "Layout", [group] { group->Arrange(); });
    }
    if (!rt) {
        for (Transform* t : go->transform()->children()) {
            GameObject* child = t->gameObject();
            if (child->alive() && child->activeSelf()) LayoutTree(child, nullptr, false, arranged);
        }
        return;
    }
    const Rect own = isRoot ? rt->rect() : rt->RectWithin(parent);
    for (Transform* t : go->transform()->children()) {
        GameObject* child = t->gameObject();
        if (child->alive() && child->activeSelf()) LayoutTree(child, &own, false, arranged);
    }
}

// Lays out what a rectangle whose size, anchors or pivot changed holds, as a whole pass would
// have: its own place within its parent's rectangle, then its children's, and so on down.
// Nothing when a whole pass would not reach it (off, dead, or under none of `roots`).
void LayoutResized(RectTransform* r, const std::vector<Canvas*>& roots, bool& arranged) {
    if (!r->alive()) return;
    GameObject* go = r->gameObject();
    if (!go->alive() || !go->activeInHierarchy()) return;
    const GameObject* rootObject = nullptr;
    for (Transform* t = go->transform(); t && !rootObject; t = t->parent())
        for (Canvas* c : roots)
            if (c->gameObject() == t->gameObject()) {
                rootObject = c->gameObject();
                break;
            }
    if (!rootObject) return;
    if (rootObject == go) {
        LayoutTree(go, nullptr, true, arranged);
        return;
    }
    const RectTransform* above = r->parentRect();
    const Rect aboveRect = above ? above->rect() : Rect{};
    LayoutTree(go, above ? &aboveRect : nullptr, false, arranged);
}

// A root canvas's scaler, looked up again only when the world's components changed (one
// added or one gone): every pass asks for the scalers of the same few canvases. `own` tells
// whether the canvas is the one the scaler sets (the first canvas on its object): the pass
// then hands it over with the screen size instead of having the scaler look it up again.
struct KnownScaler {
    Canvas* canvas;
    CanvasScaler* scaler;
    bool own;
};
const KnownScaler& ScalerOf(Canvas* c) {
    static uint64_t version = 0;
    static std::vector<KnownScaler> known;
    const uint64_t now = World::Get().componentListVersion();
    if (version != now) {
        known.clear();
        version = now;
    }
    for (KnownScaler& k : known)
        if (k.canvas == c) {
            if (k.scaler && !k.scaler->alive())
                k.scaler = c->gameObject()->GetComponent<CanvasScaler>();  // destroyed this frame
            return k;
        }
    GameObject* go = c->gameObject();
    known.push_back({c, go->GetComponent<CanvasScaler>(), go->GetComponent<Canvas>() == c});
    return known.back();
}

void Layout(bool force) {
    LayoutRecord& rec = Record();
    // Scalers and placement follow the screen and the cameras: they are looked at every time
    // (a few per scene); a canvas whose size or place they change marks its tree.
    // Both lists are kept between passes, so that a frame allocates none. They are taken out
    // while in use: a pass started inside this one (a forced layout) makes its own.
    static std::vector<Canvas*> keptActive, keptRoots;
    std::vector<Canvas*> active = std::move(keptActive);
    std::vector<Canvas*> roots = std::move(keptRoots);
    Canvas::ActiveInto(active);
    roots.clear();
    const float screenWidth = float(Screen::width()), screenHeight = float(Screen::height());
    for (Canvas* c : active) {
        if (!c->enabled() || !c->isRootCanvas()) continue;
        roots.push_back(c);
        if (const KnownScaler& k = ScalerOf(c); k.scaler && k.scaler->enabled()) {
            if (k.own) k.scaler->ApplyToRoot(*c, screenWidth, screenHeight);
            else k.scaler->Apply();
        }
        c->PlaceAsRoot(screenWidth, screenHeight);
    }
    // A tree without layout groups laid out again with nothing changed comes out the same, so
    // that pass is skipped. Groups size children from their content (texts, sprites, size
    // hints), which no mark follows: an interface with groups is laid out every time.
    // Moves alone change no rectangle: the moved ones take their new places as their anchored
    // positions, as a pass would have them do, and the pass is skipped.
    // A rectangle resized (or given new anchors or a new pivot) changes only what lies under
    // it: when nothing else changed, those parts alone are laid out, after the moves are taken.
    static std::vector<Transform*> moves;
    static std::vector<RectTransform*> resized;
    Transform::TakeLayoutMoves(moves);
    RectTransform::TakeResized(resized);
    if (!force && rec.valid && !rec.arranged && rec.changes == Transform::layoutChanges() && rec.roots == roots) {
        for (Transform* t : moves) {
            GameObject* go = t->gameObject();
            if (!go->alive()) continue;
            if (const auto* rt = go->GetComponent<RectTransform>()) rt->AdoptMovedPlace();
        }
        if (!resized.empty()) {
            bool arranged = false;
            for (RectTransform* r : resized) LayoutResized(r, roots, arranged);
            Transform::TakeLayoutMoves(moves);
            ++rec.passes;
            rec.arranged = arranged;
            rec.changes = Transform::layoutChanges();
        }
        keptActive = std::move(active);
        keptRoots = std::move(roots);
        return;
    }
    bool arranged = false;
    for (Canvas* c : roots) LayoutTree(c->gameObject(), nullptr, true, arranged);
    // The pass's own placing is no move to look at again, nor its own resizing a change.
    Transform::TakeLayoutMoves(moves);
    RectTransform::TakeResized(resized);
    ++rec.passes;
    rec.valid = true;
    rec.arranged = arranged;
    rec.changes = Transform::layoutChanges();
    rec.roots.swap(roots);
    keptActive = std::move(active);
    keptRoots = std::move(roots);
}
}  // namespace

void UiSystem::LayoutAll() { Layout(true); }

void UiSystem::LayoutIfChanged() { Layout(false); }

int UiSystem::layoutPasses() { return Record().passes; }

void UiSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& w = World::Get();
    w.AddSystem(World::Phase::Input, [] {
        LayoutIfChanged();
        EventSystem::Process();
    });
    w.AddSystem(World::Phase::BeforeRender, [] { LayoutIfChanged(); });
    w.AddSystem(World::Phase::SceneUnload, [] {
        EventSystem::Reset();
        Record().valid = false;
    });
}

}  // namespace engine::ui
