// Plays the states of a registered controller (see AnimatorController) on each of its layers.
// `Play` and triggers take effect at the next advance; the events a state's time crosses fire
// during it, in time order (an event at time 0 fires on the state's first advance); queries
// answer from the last advance. A state the table does not know plays for a default length,
// with a warning, so code waiting on it still moves on. Disabling or deactivating the animator
// returns it to its default states.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;      // the state's short name; empty when the layer has no state
    std::string fullPath;  // "Layer.State"
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;  // passes so far: 0.5 is half way, 2.25 a quarter into the third pass
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the state's short name or its full path.
    bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == fullPath); }
};

class Animator : public AnimatedBehaviour {
public:
    // Play's default normalized time: continue a state that is already playing, else start it.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::string controllerName);

    const std::string& controllerName() const { return m_controllerName; }
    // Assigns a registered controller by name; the layers restart in its default states.
    void setController(std::string controllerName);
    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return m_controller; }

    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }

    // A state by short name or "Layer.State"; layer -1 looks through every layer.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }

    int layerCount() const { return int(m_layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The current state's short name (empty when the layer has none) and its normalized time,
    // as the state info has them, without making the info: for views that ask every frame.
    const std::string& CurrentStateName(int layer) const;
    float CurrentNormalizedTime(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Handlers of a timeline event, by the event's function name. Returns an id for removal.
    using EventHandler = std::function<void(const AnimationEvent&)>;
    int AddEventHandler(const std::string& functionName, EventHandler handler);
    int AddEventHandler(const std::string& functionName, std::function<void()> handler);
    void RemoveEventHandler(int id);

    // The same hash for the same text (used for Play by hash and the state infos).
    static int StringToHash(const std::string& text);

    void OnDisable() override;
    void Advance(double seconds) override;

private:
    struct Layer {
        const AnimatorState* state = nullptr;
        double time = 0.0;      // seconds into the state
        bool fresh = true;      // not advanced yet: events at its start time are still due
        const AnimatorState* pending = nullptr;
        float pendingTime = kKeepTime;
        bool hasPending = false;
    };
    struct Fired {
        double at;  // seconds into this advance
        int layer;
        const AnimatorState* state;
        const AnimationEvent* event;
    };
    struct Handler {
        int id;
        std::string name;
        EventHandler fn;
    };

    void Bind();
    void ResetLayers();
    const AnimatorState* FindState(const std::string& name, int layer, int* foundLayer);
    const AnimatorState* ImplicitState(const std::string& name, int layer);
    void Enter(Layer& l, const AnimatorState* s, double time);
    void Run(int index, Layer& l, double seconds, double offset, std::vector<Fired>& fired);
    void Dispatch(const Fired& f);
    const AnimatorLayer* LayerDef(int index) const;

    std::string m_controllerName;
    std::shared_ptr<const AnimatorController> m_controller;
    unsigned m_boundVersion = 0;
    bool m_bound = false;
    bool m_needsReset = false;
    float m_speed = 1.0f;
    std::vector<Layer> m_layers;
    std::set<std::string> m_triggers;
    std::deque<AnimatorState> m_implicit;  // states played by name that the table lacks
    std::vector<Handler> m_handlers;
    int m_nextHandler = 1;
    std::set<std::string> m_warned;
};

}  // namespace engine
