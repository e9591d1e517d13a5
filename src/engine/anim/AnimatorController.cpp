/*
 * Holds the tables that animators play, made of layers with states, timeline events and trigger
 * transitions, and a registry that finds them by name. A controller is usually made with Define
 * and then filled through calls that return references for chaining. Each change to the registry
 * raises its version, which animators compare to know when to look their controller up again.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

namespace engine {

namespace {
struct Registry {
    std::map<std::string, std::shared_ptr<AnimatorController>> byName;
    unsigned version = 1;
};
// Built on first use, so controllers can be registered during static initialisation whatever the
// order of the source files.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

AnimatorState& AnimatorState::Event(float time, std::string functionName, std::string stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    // Kept in time order; events at the same time keep the order they were added in.
    auto it = events.begin();
    while (it != events.end() && it->time <= time) ++it;
    events.insert(it, std::move(e));
    return *this;
}

AnimatorState& AnimatorState::Then(std::string nextState, float atNormalizedTime) {
    next = std::move(nextState);
    exitTime = atNormalizedTime;
    return *this;
}

const AnimatorState* AnimatorLayer::Find(const std::string& state) const {
    for (const AnimatorState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

// A default name that matches no state falls back to the first state; an empty layer gives null.
const AnimatorState* AnimatorLayer::DefaultState() const {
    if (!defaultState.empty())
        if (const AnimatorState* s = Find(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

// The first layer exists from the start because AddState, AddTransition and SetDefaultState work
// on front().
AnimatorController::AnimatorController(std::string name) : m_name(std::move(name)) { m_layers.emplace_back(); }

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    AnimatorState& s = m_layers.front().states.emplace_back();
    s.name = std::move(name);
    // Negative lengths become 0, which animators treat as already finished.
    s.length = length < 0.0f ? 0.0f : length;
    s.loop = loop;
    return s;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    m_layers.front().transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    m_layers.front().defaultState = std::move(name);
    return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorLayer& l = m_layers.emplace_back();
    l.name = std::move(name);
    return l;
}

std::vector<AnimationClipInfo> AnimatorController::animationClips() const {
    std::vector<AnimationClipInfo> out;
    for (const AnimatorLayer& l : m_layers)
        for (const AnimatorState& s : l.states) out.push_back({s.clipName(), s.length});
    return out;
}

// The first match in layer order wins; 0 means either an unknown clip or one without length.
float AnimatorController::ClipLength(const std::string& clipName) const {
    for (const AnimatorLayer& l : m_layers)
        for (const AnimatorState& s : l.states)
            if (s.clipName() == clipName) return s.length;
    return 0.0f;
}

std::shared_ptr<AnimatorController> AnimatorController::Define(const std::string& name) {
    auto c = std::make_shared<AnimatorController>(name);
    // Registered while still empty. Adding states afterwards does not raise the version.
    Register(c);
    return c;
}

void AnimatorController::Register(std::shared_ptr<AnimatorController> controller) {
    if (!controller) return;
    Registry& r = registry();
    // Replaces any controller of the same name. Animators holding the old one share its ownership,
    // so it lives until they rebind.
    r.byName[controller->name()] = std::move(controller);
    ++r.version;
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

void AnimatorController::Unregister(const std::string& name) {
    Registry& r = registry();
    // An unknown name leaves the version alone, sparing animators a needless lookup.
    if (r.byName.erase(name)) ++r.version;
}

void AnimatorController::ClearRegistry() {
    Registry& r = registry();
    r.byName.clear();
    ++r.version;
}

unsigned AnimatorController::registryVersion() { return registry().version; }

}  // namespace engine
