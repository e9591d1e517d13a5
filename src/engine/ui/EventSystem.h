// Pointer events for the interface. Each frame the event system reads touch 0 (the mouse)
// and finds the front-most graphic under it across the canvases that take events: overlay
// canvases in front by sorting order, then camera and world canvases by camera depth and
// their sorting, widgets later in the tree in front. Graphics in a canvas group that does not
// block raycasts are skipped (so what lies behind gets the event); a widget in a group that
// is not interactable still blocks, but does not react.
//
// A press goes to the nearest object (from the hit upwards) that handles presses; a click is
// a press and a release on the same handler. Past the drag threshold, a drag handler above
// the pressed widget (a scroll view) takes the drag and the press no longer clicks.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector3 worldPosition;
    Vector2 screenPosition;
    int depth = 0;
};

struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    Camera* pressEventCamera = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces: a component implements the ones it wants.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect() = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    // Screen points a press must move before it becomes a drag.
    static int pixelDragThreshold();
    static void setPixelDragThreshold(int px);
    // Off: no pointer events reach the interface.
    static bool enabled();
    static void setEnabled(bool v);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // Whether the pointer is over a widget that takes events.
    static bool IsPointerOverGameObject();
    // Every hit under a screen point, front-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The pointer's state (tests look at it).
    static const PointerEventData& pointer();

    // The nearest object from `go` upwards with an active, enabled component of type H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls `fn` on every active, enabled component of `go` implementing H; false when none.
    template <typename H, typename F>
    static bool Execute(GameObject* go, F&& fn);
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }

    // Frame step: reads the pointer and sends the events.
    static void Process();
    static void Reset();
};

}  // namespace engine::ui

#include "engine/GameObject.h"

namespace engine::ui {

template <typename H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components())
            if (c->alive() && c->enabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

template <typename H, typename F>
bool EventSystem::Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (c->alive() && c->enabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        if (!c || !c->enabled()) continue;
        H* h = dynamic_cast<H*>(c);
        World::Get().Guard(c, "UI event", [&] { fn(h); });
    }
    return !targets.empty();
}

}  // namespace engine::ui
