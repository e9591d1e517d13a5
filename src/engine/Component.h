// Components: behaviour attached to a game object. The engine calls, in this order,
// Awake (once, when the object is first active), OnEnable (each time it becomes enabled and
// active), Start (once, before the first update), FixedUpdate / Update / LateUpdate, OnDisable
// and OnDestroy. Any exception escaping a callback is logged and the engine goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    // A component is named like its object.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines owned by this component. They stop for good when the object (or an ancestor)
    // is deactivated or destroyed; disabling only this component does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `fn` after `delay` seconds of game time (repeating every `rate` seconds when
    // rate > 0) until cancelled or destroyed. `name` lets CancelInvoke(name) find it.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that they ran: the engine stops calling a component's step
    // that does nothing.
    virtual void FixedUpdate() { m_emptySteps |= kFixedUpdateStep; }
    virtual void Update() { m_emptySteps |= kUpdateStep; }
    virtual void LateUpdate() { m_emptySteps |= kLateUpdateStep; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Pointer pressed on this object's collider; released (wherever the pointer is); released
    // over the same collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    // Contacts between this object's collider and another.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // A renderer on this object started or stopped being seen by a camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    bool awakeCalled() const { return m_awakeCalled; }
    bool started() const { return m_started; }
    // Its place in the world's creation order: a number given once in the process's life.
    uint64_t creationNumber() const { return m_seq; }

    // Kinds the engine looks for every frame, told apart without a type test.
    enum Kind : uint8_t {
        KindRectTransform = 1,
        KindLayoutGroup = 2,
        KindGraphic = 4,
        KindCanvasGroup = 8,
        KindMask = 16,       // Mask
        KindRectMask = 32,   // RectMask2D
        KindShadow = 64,     // Shadow and Outline
        KindCanvas = 128,
    };
    bool isKind(uint8_t kind) const { return (m_kinds & kind) != 0; }

    static constexpr uint8_t kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4;
    // Whether the step's default (empty) implementation is known to be this component's.
    bool stepIsEmpty(uint8_t step) const { return (m_emptySteps & step) != 0; }

protected:
    void addKind(uint8_t kind) { m_kinds |= kind; }
    // A step that has nothing to do for a while: the engine stops calling it (as for an empty
    // default) until ResumeStep. Resumed during that step, a component later in creation
    // order than the one running still gets its call of the step.
    void PauseStep(uint8_t step) { m_emptySteps |= step; }
    void ResumeStep(uint8_t step);

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awakeCalled = false;
    bool m_enableNotified = false;  // OnEnable ran and OnDisable has not
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    bool m_destroyCallbacksDone = false;
    uint8_t m_kinds = 0;
    uint8_t m_emptySteps = 0;
    uint64_t m_seq = 0;  // creation order
};

using Behaviour = Component;

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return m_gameObject->GetComponentInChildren<T>(inc); }
template <typename T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return m_gameObject->GetComponentsInChildren<T>(inc);
}
}  // namespace engine
