/*
 * Plays named states on one or more layers and fires the timeline events their time crosses. Play
 * leaves a pending request on a layer and SetTrigger adds to a set shared by the layers; Advance
 * applies them, then Run moves each layer on and collects the events crossed. Dispatch calls the
 * handlers once the layers have moved, since a handler may call back into the animator. Play and
 * Advance begin with Bind, which matches the layers to the registered controller. States are raw
 * pointers into the controller or m_implicit, so both must outlive their use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Event times and state times meet within this much, so an event at 0.5 s fires in the frame
// that reaches 0.5 s even when the frame times add up to 0.49999999.
constexpr double kEps = 1e-7;
// At most this many state changes (ends with a next state) in one advance.
constexpr int kMaxChainedStates = 16;
// At most this many passes of a looping state in one advance.
constexpr double kMaxPasses = 1000.0;
}  // namespace

Animator::Animator(std::string controllerName) : m_controllerName(std::move(controllerName)) { Bind(); }

void Animator::setController(std::string controllerName) {
    m_controllerName = std::move(controllerName);
    // Forces Bind to restart the layers even when the same controller is found again.
    m_bound = false;
    Bind();
}

// 32-bit FNV-1a over the bytes. The arithmetic is unsigned so that overflow wraps, and the result
// may be negative once cast to int.
int Animator::StringToHash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

const AnimatorLayer* Animator::LayerDef(int index) const {
    if (!m_controller || index < 0 || index >= int(m_controller->layers().size())) return nullptr;
    return &m_controller->layers()[size_t(index)];
}

// Cheap enough to call on every advance: while the registry version stands still, the lookup is
// skipped. When the version moved but the name still gives the same controller object, the layers
// play on undisturbed.
void Animator::Bind() {
    const unsigned version = AnimatorController::registryVersion();
    if (m_bound && m_boundVersion == version) return;
    std::shared_ptr<const AnimatorController> found =
        m_controllerName.empty() ? nullptr : AnimatorController::Find(m_controllerName);
    const bool changed = !m_bound || found != m_controller;
    m_bound = true;
    m_boundVersion = version;
    if (!changed) return;
    // The insert succeeds once, so later registry changes do not repeat the warning.
    if (!found && !m_controllerName.empty() && m_warned.insert("controller").second)
        Debug::LogWarning("Animator: no controller named '" + m_controllerName + "' is registered");
    std::shared_ptr<const AnimatorController> old = std::move(m_controller);  // its states stay valid until the reset
    m_controller = std::move(found);
    ResetLayers();
}

void Animator::ResetLayers() {
    // Without a controller there is still one layer, so that states played by name have somewhere
    // to run.
    size_t n = m_controller ? m_controller->layers().size() : 1;
    std::vector<Layer> layers(n);
    for (size_t i = 0; i < n; ++i) {
        const AnimatorLayer* def = LayerDef(int(i));
        layers[i].state = def ? def->DefaultState() : nullptr;
        // A Play asked for before the reset still happens.
        if (i < m_layers.size() && m_layers[i].hasPending) {
            // This pointer may belong to the previous controller. It is compared by address with
            // the states of the new layer and the implicit ones, and is dropped when it matches
            // none.
            const AnimatorState* p = m_layers[i].pending;
            bool stillValid = false;
            if (def)
                for (const AnimatorState& s : def->states) stillValid = stillValid || &s == p;
            for (const AnimatorState& s : m_implicit) stillValid = stillValid || &s == p;
            if (stillValid) {
                layers[i].pending = p;
                layers[i].pendingTime = m_layers[i].pendingTime;
                layers[i].hasPending = true;
            }
        }
    }
    m_layers = std::move(layers);
}

// Searches one layer, or each in order when `layer` is negative, and writes foundLayer on success
// alone, so callers preset it with their fallback.
const AnimatorState* Animator::FindState(const std::string& name, int layer, int* foundLayer) {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? int(m_layers.size()) - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const AnimatorLayer* def = LayerDef(i);
        if (!def) continue;
        const AnimatorState* s = def->Find(name);
        // The exact name is tried first, then the name without its layer prefix. For "Base
        // Layer.Run" the prefix takes 10 characters, the dot stands at index 10 and the search
        // goes on with "Run" from index 11.
        if (!s && name.size() > def->name.size() + 1 && name.compare(0, def->name.size(), def->name) == 0 &&
            name[def->name.size()] == '.')
            s = def->Find(name.substr(def->name.size() + 1));
        if (s) {
            *foundLayer = i;
            return s;
        }
    }
    return nullptr;
}

const AnimatorState* Animator::ImplicitState(const std::string& name, int layer) {
    // "Base Layer.X" asks for X.
    std::string shortName = name;
    if (const AnimatorLayer* def = LayerDef(layer))
        if (name.size() > def->name.size() + 1 && name.compare(0, def->name.size() + 1, def->name + ".") == 0)
            shortName = name.substr(def->name.size() + 1);
    for (const AnimatorState& s : m_implicit)
        if (s.name == shortName) return &s;
    std::string where = gameObject() ? gameObject()->Path() : std::string("?");
    Debug::LogWarning("Animator on " + where + ": state '" + shortName + "' is not in controller '" + m_controllerName +
                      "'; it plays for " + std::to_string(AnimatorState::kDefaultLength) + " s");
    // m_implicit is a deque because adding at its end leaves earlier elements where they are;
    // layers keep pointers to them.
    AnimatorState& s = m_implicit.emplace_back();
    s.name = shortName;
    return &s;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Bind();
    if (layer >= int(m_layers.size())) {
        Debug::LogWarning("Animator.Play: layer " + std::to_string(layer) + " does not exist for state '" + stateName + "'");
        return;
    }
    int found = layer < 0 ? 0 : layer;
    const AnimatorState* s = FindState(stateName, layer, &found);
    // An unknown state goes to the layer asked for, or to layer 0 when all were searched.
    if (!s) s = ImplicitState(stateName, found);
    Layer& l = m_layers[size_t(found)];
    // Only the request is stored. A second Play on this layer before the next advance replaces the
    // first.
    l.pending = s;
    l.pendingTime = normalizedTime;
    l.hasPending = true;
}

// A hash cannot be turned back into a name, so an unmatched one gets a warning and no implicit
// state. Implicit states made earlier can be matched.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Bind();
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? int(m_layers.size()) - 1 : std::min(layer, int(m_layers.size()) - 1);
    for (int i = first; i <= last; ++i) {
        const AnimatorLayer* def = LayerDef(i);
        auto matches = [&](const AnimatorState& s) {
            return StringToHash(s.name) == stateNameHash ||
                   StringToHash((def ? def->name : std::string("Base Layer")) + "." + s.name) == stateNameHash;
        };
        const AnimatorState* s = nullptr;
        if (def)
            for (const AnimatorState& st : def->states)
                if (!s && matches(st)) s = &st;
        for (const AnimatorState& st : m_implicit)
            if (!s && matches(st)) s = &st;
        if (s) {
            Layer& l = m_layers[size_t(i)];
            l.pending = s;
            l.pendingTime = normalizedTime;
            l.hasPending = true;
            return;
        }
    }
    Debug::LogWarning("Animator.Play: no state with hash " + std::to_string(stateNameHash) + " in controller '" +
                      m_controllerName + "'");
}

void Animator::SetTrigger(const std::string& name) { m_triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { m_triggers.erase(name); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= int(m_layers.size())) return info;
    const Layer& l = m_layers[size_t(layer)];
    if (!l.state) return info;
    const AnimatorLayer* def = LayerDef(layer);
    info.name = l.state->name;
    info.fullPath = (def ? def->name : std::string("Base Layer")) + "." + info.name;
    info.shortNameHash = StringToHash(info.name);
    info.fullPathHash = StringToHash(info.fullPath);
    info.length = l.state->length;
    // A state without length counts as finished, which also avoids dividing by zero. The time is
    // not wrapped or clamped, so it passes 1 both in loops and after a state's end.
    info.normalizedTime = l.state->length > 0.0f ? float(l.time / l.state->length) : 1.0f;
    info.speed = l.state->speed;
    info.loop = l.state->loop;
    return info;
}

const std::string& Animator::CurrentStateName(int layer) const {
    // Static because the caller receives a reference that must outlive this call.
    static const std::string none;
    if (layer < 0 || layer >= int(m_layers.size()) || !m_layers[size_t(layer)].state) return none;
    return m_layers[size_t(layer)].state->name;
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= int(m_layers.size())) return 0.0f;
    const Layer& l = m_layers[size_t(layer)];
    if (!l.state) return 0.0f;
    return l.state->length > 0.0f ? float(l.time / l.state->length) : 1.0f;
}

// Looks at the controller's table alone; implicit states are not reported.
bool Animator::HasState(int layer, int stateHash) const {
    const AnimatorLayer* def = LayerDef(layer);
    if (!def) return false;
    for (const AnimatorState& s : def->states)
        if (StringToHash(s.name) == stateHash || StringToHash(def->name + "." + s.name) == stateHash) return true;
    return false;
}

int Animator::AddEventHandler(const std::string& functionName, EventHandler handler) {
    int id = m_nextHandler++;
    m_handlers.push_back({id, functionName, std::move(handler)});
    return id;
}

int Animator::AddEventHandler(const std::string& functionName, std::function<void()> handler) {
    return AddEventHandler(functionName, EventHandler([h = std::move(handler)](const AnimationEvent&) { h(); }));
}

void Animator::RemoveEventHandler(int id) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [id](const Handler& h) { return h.id == id; }),
                     m_handlers.end());
}

// The reset waits for the next advance, so queries made while disabled still show the last state.
// Triggers are not cleared by it.
void Animator::OnDisable() { m_needsReset = true; }

void Animator::Enter(Layer& l, const AnimatorState* s, double time) {
    l.state = s;
    l.time = time;
    l.fresh = true;
}

// Moves one layer on by `seconds`, following states that end into a next one. `offset` is how far
// into the whole advance this state begins, so events of chained states can be sorted with those
// of other layers. If the chain limit is reached, the state just entered waits, still fresh, for
// the next advance.
void Animator::Run(int index, Layer& l, double seconds, double offset, std::vector<Fired>& fired) {
    for (int chained = 0; l.state && chained < kMaxChainedStates; ++chained) {
        const AnimatorState* s = l.state;
        const double len = s->length;
        const double rate = std::max(0.0f, s->speed);
        const double t0 = l.time;
        double t1 = t0 + seconds * rate;

        // Does the state end into its next one during this advance?
        const AnimatorState* next = nullptr;
        double exitAt = 0.0;
        if (!s->next.empty()) {
            exitAt = double(s->exitTime) * len;
            // The exit is taken when this advance crosses it, or at once if the state was entered
            // beyond it. With length 2 and exitTime 0.5 the exit is at 1.0: going from 0.9 by 0.3
            // s at speed 1 stops at 1.0, and the next state gets the remaining 0.2 s.
            if (t1 + kEps >= exitAt && (l.fresh || t0 + kEps < exitAt)) {
                int found = index;
                next = FindState(s->next, index, &found);
                if (!next) next = ImplicitState(s->next, index);
                t1 = std::max(t0, exitAt);
            }
        }

        // The events inside the window: (t0, t1], or [t0, t1] on the state's first advance.
        const double lo = l.fresh ? t0 - kEps : t0 + kEps;
        const double hi = t1 + kEps;
        auto take = [&](double at, const AnimationEvent& e) {
            if (at < lo || at > hi || (!l.fresh && at <= lo)) return;
            // Turns state time into time within the advance: from t0 0.4, an event at 0.5 at speed
            // 2 comes 0.05 s in.
            double into = rate > 0.0 ? (std::max(at, t0) - t0) / rate : 0.0;
            fired.push_back({offset + into, index, s, &e});
        };
        if (len <= 0.0 || !s->loop) {
            // A state of zero length offers its events on its first advance only.
            if (len > 0.0 || l.fresh)
                for (const AnimationEvent& e : s->events) take(double(e.time), e);
        } else {
            // State time keeps growing over the passes of a loop, so each event is tried once per
            // pass touched. With length 1 and a window from 0.9 to 1.2, passes 0 and 1 are tried,
            // and an event at 0.1 fires at 1.1.
            double firstPass = std::floor(std::max(0.0, lo) / len);
            double lastPass = std::min(std::floor(hi / len), firstPass + kMaxPasses);
            for (double k = firstPass; k <= lastPass; k += 1.0)
                for (const AnimationEvent& e : s->events) take(k * len + double(e.time), e);
        }

        l.fresh = false;
        l.time = t1;
        if (!next) return;
        const double used = rate > 0.0 ? (t1 - t0) / rate : 0.0;
        offset += used;
        // What this state did not use is passed on to the next.
        seconds = std::max(0.0, seconds - used);
        Enter(l, next, 0.0);
    }
}

void Animator::Dispatch(const Fired& f) {
    const AnimationEvent& e = *f.event;
    // The handlers are copied first because one may add or remove handlers while it runs. One
    // removed during the dispatch is still called for this event.
    std::vector<EventHandler> fns;
    for (const Handler& h : m_handlers)
        if (h.name == e.functionName) fns.push_back(h.fn);
    if (fns.empty()) {
        if (m_warned.insert("event:" + e.functionName).second) {
            std::string where = gameObject() ? gameObject()->Path() : std::string("?");
            Debug::LogWarning("Animator on " + where + ": event '" + e.functionName + "' of state '" + f.state->name +
                              "' has no handler");
        }
        return;
    }
    for (const EventHandler& fn : fns) {
        World::Get().Guard(this, "animation event", [&] { fn(e); });
        // A handler may destroy this animator; the remaining ones are then skipped.
        if (!alive()) return;
    }
}

void Animator::Advance(double seconds) {
    Bind();
    // A table given more layers after this animator bound to it.
    if (m_controller && m_controller->layers().size() != m_layers.size()) m_needsReset = true;
    if (m_needsReset) {
        m_needsReset = false;
        ResetLayers();
    }
    std::shared_ptr<const AnimatorController> keep = m_controller;  // handlers may swap the controller
    const double dt = std::max(0.0, seconds * double(m_speed));
    // Events wait here until the layer loop ends: a handler that calls setController replaces
    // m_layers, which would break the loop's references.
    std::vector<Fired> fired;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        Layer& l = m_layers[i];
        const AnimatorLayer* def = LayerDef(int(i));
        if (l.hasPending) {
            const AnimatorState* s = l.pending;
            const float t = l.pendingTime;
            l.hasPending = false;
            l.pending = nullptr;
            // The default time leaves a state that is already playing alone; otherwise it starts
            // from 0. Any other value is a share of the length, so 0.25 of a 2 s state starts at
            // 0.5 s.
            if (std::isinf(t) && t < 0) {
                if (s != l.state) Enter(l, s, 0.0);
            } else {
                Enter(l, s, double(t) * s->length);
            }
        } else if (!l.state) {
            // Reached when the layer had no state to start in, for instance when states were added
            // after the animator bound.
            if (def) l.state = def->DefaultState();
            l.time = 0.0;
            l.fresh = true;
        } else if (def && !m_triggers.empty()) {
            // Transitions out of this state first, then those from any state.
            const AnimatorTransition* use = nullptr;
            for (int pass = 0; pass < 2 && !use; ++pass)
                for (const AnimatorTransition& tr : def->transitions) {
                    bool from = pass == 0 ? tr.from == l.state->name : tr.from.empty();
                    if (from && m_triggers.count(tr.trigger)) {
                        use = &tr;
                        break;
                    }
                }
            if (use) {
                // The trigger is used up here, so later layers no longer see it in this advance.
                // Triggers that match nothing stay set.
                m_triggers.erase(use->trigger);
                int found = int(i);
                const AnimatorState* to = FindState(use->to, int(i), &found);
                Enter(l, to ? to : ImplicitState(use->to, int(i)), 0.0);
            }
        }
        if (l.state) Run(int(i), l, dt, 0.0, fired);
    }
    // Stable, so events at the same moment keep layer order and, within a layer, the order in
    // which they were collected.
    std::stable_sort(fired.begin(), fired.end(), [](const Fired& a, const Fired& b) { return a.at < b.at; });
    for (const Fired& f : fired) {
        Dispatch(f);
        if (!alive()) return;
    }
}

}  // namespace engine
