#include "engine/ui/UiSystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Components are told apart by their kind marks here, not by type tests: this runs over the
// whole interface every frame. Each rectangle is worked out once, after its own layout group
// has placed its children, and handed to the children (a group places only its children).
// `parent`: the parent's rectangle, null when the parent has no RectTransform.
void LayoutTree(GameObject* go, const Rect* parent, bool isRoot) {
    const RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : go->components()) {
        if (!rt && c->isKind(Component::KindRectTransform) && c->alive()) rt = static_cast<const RectTransform*>(c.get());
        if (!group && c->isKind(Component::KindLayoutGroup) && c->alive() && c->enabled())
            group = static_cast<LayoutGroup*>(c.get());
    }
    if (!isRoot && rt) rt->ApplyWithin(parent);
    if (group) World::Get().Guard(group, "Layout", [group] { group->Arrange(); });
    if (!rt) {
        for (Transform* t : go->transform()->children()) {
            GameObject* child = t->gameObject();
            if (child->alive() && child->activeSelf()) LayoutTree(child, nullptr, false);
        }
        return;
    }
    const Rect own = isRoot ? rt->rect() : rt->RectWithin(parent);
    for (Transform* t : go->transform()->children()) {
        GameObject* child = t->gameObject();
        if (child->alive() && child->activeSelf()) LayoutTree(child, &own, false);
    }
}
}  // namespace

void UiSystem::LayoutAll() {
    for (Canvas* c : Canvas::Active()) {
        if (!c->enabled() || !c->isRootCanvas()) continue;
        if (auto* scaler = c->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
        c->UpdatePlacement();
        LayoutTree(c->gameObject(), nullptr, true);
    }
}

void UiSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& w = World::Get();
    w.AddSystem(World::Phase::Input, [] {
        LayoutAll();
        EventSystem::Process();
    });
    w.AddSystem(World::Phase::BeforeRender, [] { LayoutAll(); });
    w.AddSystem(World::Phase::SceneUnload, [] { EventSystem::Reset(); });
}

}  // namespace engine::ui
