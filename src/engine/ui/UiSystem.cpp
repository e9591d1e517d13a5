#include "engine/ui/UiSystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
void LayoutTree(GameObject* go, bool isRoot) {
    if (!isRoot)
        if (auto* rt = go->GetComponent<RectTransform>()) rt->Apply();
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->alive() && g->enabled()) {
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
