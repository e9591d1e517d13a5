/*
 * Keeps a component's own state and passes everything that needs scheduling to the World:
 * routines, delayed calls, enabling and resumed steps. Each call hands over the component itself,
 * which is how the World knows the owner.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const { return m_gameObject ? m_gameObject->name() : Object::name(); }

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
// Unlike name() and transform(), the tag calls need a component that is already attached to an
// object.
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return m_gameObject->CompareTag(t); }

void Component::setEnabled(bool value) {
    // Setting the same value again must not reach the World as a change.
    if (m_enabled == value) return;
    // The flag is stored first, so code run by EnabledChanged already reads the new value.
    m_enabled = value;
    if (m_gameObject && m_gameObject->transform()->layoutWatched()) Transform::NoteLayoutChange();
    if (m_gameObject) World::Get().EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return alive() && m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::ResumeStep(uint8_t step) {
    // A step that is not paused is left alone, so it does not rejoin twice.
    if ((m_emptySteps & step) == 0) return;
    m_emptySteps &= uint8_t(~step);
    World::Get().RejoinStep(this, step);
}

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { World::Get().StopRoutine(this, handle); }
void Component::StopAllRoutines() { World::Get().StopAllRoutines(this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    // The zero rate makes this a single call.
    World::Get().AddInvoke(this, name, std::move(fn), delay, 0.0f);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
    World::Get().AddInvoke(this, name, std::move(fn), delay, rate);
}
// A null name stands for every invoke of this component, a given one for those under that name.
void Component::CancelInvoke() { World::Get().CancelInvoke(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvoke(this, &name); }
bool Component::IsInvoking() const { return World::Get().IsInvoking(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().IsInvoking(this, &name); }

}  // namespace engine
