// The state tables animators play: per layer, named states with a length, looping, events
// at set times that call handlers by name, an optional next state when one ends, and
// transitions fired by triggers. Tables are registered by controller name, so the code that
// owns an animated object registers its timeline once and every animator naming that
// controller uses it. A state added without events still has a length.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An event on a state's timeline: at `time` seconds the animator calls the handlers bound to
// `functionName`, passing the event.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimatorState {
    static constexpr float kDefaultLength = 1.0f;

    std::string name;
    float length = kDefaultLength;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::string clip;               // the clip it plays (its length is the state's); the state's name when empty
    std::vector<AnimationEvent> events;
    std::string next;               // state entered when this one reaches exitTime (empty: none)
    float exitTime = 1.0f;          // normalized

    const std::string& clipName() const { return clip.empty() ? name : clip; }
    // Adds an event; returns the state so a timeline reads as one statement.
    AnimatorState& Event(float time, std::string functionName, std::string stringParameter = {});
    AnimatorState& Then(std::string nextState, float atNormalizedTime = 1.0f);
};

// A trigger moves the layer from `from` (empty: any state) to `to`.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // the first state when empty
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* Find(const std::string& state) const;
    const AnimatorState* DefaultState() const;
};

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name);

    const std::string& name() const { return m_name; }
    std::deque<AnimatorLayer>& layers() { return m_layers; }
    const std::deque<AnimatorLayer>& layers() const { return m_layers; }

    // Building on the base layer (references stay valid as more are added).
    AnimatorState& AddState(std::string name, float length = AnimatorState::kDefaultLength, bool loop = false);
    AnimatorController& AddTransition(std::string from, std::string trigger, std::string to);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorLayer& AddLayer(std::string name);

    // Every state's clip, layer by layer, in order.
    std::vector<AnimationClipInfo> animationClips() const;
    // The length of the first clip of that name; 0 when there is none.
    float ClipLength(const std::string& clipName) const;

    // The registry. Registering a name again replaces its table; animators pick the new one up
    // at their next advance.
    static std::shared_ptr<AnimatorController> Define(const std::string& name);
    static void Register(std::shared_ptr<AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(const std::string& name);
    static void Unregister(const std::string& name);
    static void ClearRegistry();
    // Changes whenever the registry changes.
    static unsigned registryVersion();

private:
    std::string m_name;
    std::deque<AnimatorLayer> m_layers;
};

}  // namespace engine
