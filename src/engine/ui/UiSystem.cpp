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
// whole interface every frame.
void LayoutTree(GameObject* go, bool isRoot) {
    if (!isRoot)
        for (const auto& c : go->components())
            if (c->isKind(Component::KindRectTransform) && c->alive()) {
                static_cast<const RectTransform*>(c.get())->Apply();
                break;
            }
    for (const auto& c : go->components())
        if (c->isKind(Component::KindLayoutGroup) && c->alive() && c->enabled()) {
            auto* g = static_cast<LayoutGroup*>(c.get());
            World::Get().Guard(g, "Layout", [g] { g->Arrange(); });
            break;
        }
    for (Transform* t : go->transform()->children()) {
        GameObject* child = t->gameObject();
        if (child->alive() && child->activeSelf()) LayoutTree(child, false);
    }
}
}  // namespace

void UiSystem::LayoutAll() {
    for (Canvas* c : Canvas::Active()) {
        if (!c->enabled() || !c->isRootCanvas()) continue;
        if (auto* scaler = c->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
        c->UpdatePlacement();
        LayoutTree(c->gameObject(), true);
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
