#include "engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/AppState.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/StaticState.h"

namespace engine {

struct World::RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    AliveToken ownerAlive;
    // The routine started, with the nested routines it waits on above it. A finished state
    // is kept for the next routine started (its stack's room too), so starting one allocates
    // nothing but, at most, its coroutine's frame.
    std::vector<Routine> stack;
    Wait::Kind kind = Wait::Kind::NextFrame;
    int targetFrame = 0;
    int armedFrame = 0;
    int lastResumeFrame = -1;
    int64_t deadline = 0;
    std::function<bool()> predicate;
    bool finished = false;
};

struct World::InvokeState {
    Component* owner = nullptr;
    AliveToken ownerAlive;
    std::string name;
    std::function<void()> fn;
    int64_t due = 0;
    int64_t rate = 0;  // 0: once
    bool cancelled = false;
};

struct World::PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    int64_t due = 0;
    bool done = false;  // came due and was carried out
};

namespace {
int64_t ToMicros(double seconds) { return static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)); }

std::string TypeName(const Component* c) {
    if (!c) return "?";
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : typeid(*c).name();
    std::free(d);
    return out;
}

std::string Where(Component* c) {
    std::string path = c && c->gameObject() ? c->gameObject()->Path() : std::string("?");
    return path + " (" + TypeName(c) + ")";
}

template <typename F>
inline void Call(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of " + Where(c) + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(what) + " of " + Where(c) + ": unknown exception");
    }
}
}  // namespace

World& World::Get() {
    static World w;
    return w;
}

void World::Guard(Component* c, const char* what, const std::function<void()>& fn) { Call(c, what, fn); }

World::Hold::Hold() { ++World::Get().m_holdDepth; }
World::Hold::~Hold() {
    World& w = World::Get();
    if (--w.m_holdDepth == 0) w.ReleaseHold();
}

// ---------------------------------------------------------------------------------------
// Boot and shutdown

void World::Boot(const EngineConfig& config) {
    if (m_booted) Shutdown();
    AppState::Get().Configure(config);
    m_time = TimeState{};
    m_activeScene.clear();
    m_requestedScene.clear();
    m_sceneRequested = false;
    m_quitDone = false;
    Input::Reset();
    MainThread::Clear();
    SettingsStore::Reload();
    Transform::NoteLayoutChange();  // a new world: no earlier layout pass holds
    m_booted = true;
    // What belongs to one run (its random draws, its per-run services) starts afresh.
    StaticState::StartRun();
}

namespace {
// The objects marked dead since the lists were last compacted (the world is one per process),
// so that compacting finds them without looking at every living object.
std::vector<GameObject*>& DiedObjects() {
    static std::vector<GameObject*> died;
    return died;
}
}  // namespace

void World::Shutdown() {
    if (!m_booted) return;
    RunQuit();
    // Every object goes, with its callbacks, children before parents.
    for (GameObject* go : std::vector<GameObject*>(m_objects))
        if (go->alive() && !go->transform()->parent()) Destroy(go, 0.0f);
    ProcessDestroys();
    m_routines.clear();
    m_invokes.clear();
    m_destroys.clear();
    m_pendingStart.clear();
    m_components.clear();
    m_componentListVersion = NextComponentListVersion();
    m_componentPruneVersion = NextComponentListVersion();
    for (StepList& steps : m_stepLists) {
        steps.list.clear();
        steps.stale = true;
    }
    m_objects.clear();
    m_owned.clear();
    m_lostComponents.clear();
    m_objectDied = false;
    DiedObjects().clear();
    m_heldObjects.clear();
    m_heldComponents.clear();
    RunSystems(Phase::SceneUnload);
    SettingsStore::Save();
    MainThread::Clear();
    AppState::Get().Shutdown();
    m_booted = false;
}

void World::RunQuit() {
    if (m_quitDone) return;
    m_quitDone = true;
    Broadcast([](Component* c) { c->OnApplicationQuit(); }, "OnApplicationQuit");
    try {
        Application::quitting.Invoke();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("quitting handler: ") + e.what());
    }
}

// ---------------------------------------------------------------------------------------
// Systems

int World::AddSystem(Phase phase, std::function<void()> fn) {
    int id = m_nextSystemId++;
    m_systems.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(int id) {
    m_systems.erase(std::remove_if(m_systems.begin(), m_systems.end(), [id](const SystemEntry& e) { return e.id == id; }),
                    m_systems.end());
}

void World::RunSystems(Phase phase) {
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].phase != phase) continue;
        auto fn = m_systems[i].fn;  // a system may remove itself
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("engine system: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Registration and activation

GameObject* World::Adopt(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    raw->m_seq = ++m_seq;
    m_owned.push_back(std::move(go));
    m_objects.push_back(raw);
    if (m_holdDepth > 0) m_heldObjects.push_back(raw);
    return raw;
}

void World::Register(GameObject*) {}

void World::Register(Component* c) {
    c->m_seq = ++m_seq;
    m_components.push_back(c);
    m_componentListVersion = NextComponentListVersion();
}

uint64_t World::NextComponentListVersion() {
    static uint64_t next = 0;
    return ++next;
}

size_t World::liveObjectCount() const {
    size_t n = 0;
    for (GameObject* go : m_objects) n += go->alive() ? 1 : 0;
    return n;
}

namespace {
bool IsHeld(const std::vector<GameObject*>& held, GameObject* go) {
    return std::find(held.begin(), held.end(), go) != held.end();
}
}  // namespace

void World::ComponentAdded(Component* c) {
    Register(c);
    GameObject* go = c->m_gameObject;
    if (m_holdDepth > 0) {
        if (!IsHeld(m_heldObjects, go)) m_heldComponents.push_back(c);
        return;
    }
    if (!go->activeInHierarchy()) return;  // Awake waits for the first activation
    c->m_awakeCalled = true;
    Call(c, "Awake", [c] { c->Awake(); });
    if (c->alive() && c->m_enabled && !c->m_enableNotified && go->activeInHierarchy()) NotifyEnable(c);
}

void World::NotifyEnable(Component* c) {
    c->m_enableNotified = true;
    Call(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->m_started) QueueStart(c);
}

void World::NotifyDisable(Component* c) {
    c->m_enableNotified = false;
    Call(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::QueueStart(Component* c) {
    if (c->m_startQueued) return;
    c->m_startQueued = true;
    m_pendingStart.push_back(c);
}

void World::Activate(GameObject* go) {
    if (!go->alive() || !go->m_activeInHierarchy) return;
    for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (!c->alive()) continue;
        if (!c->m_awakeCalled) {
            c->m_awakeCalled = true;
            Call(c, "Awake", [c] { c->Awake(); });
        }
        if (c->alive() && c->m_enabled && !c->m_enableNotified && go->activeInHierarchy()) NotifyEnable(c);
    }
    std::vector<Transform*> kids = go->m_transform.children();
    for (Transform* t : kids) {
        GameObject* ch = t->gameObject();
        if (ch->alive() && ch->m_activeInHierarchy) Activate(ch);
    }
}

void World::Deactivate(GameObject* go) {
    if (!go->alive()) return;
    for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (!c->alive()) continue;
        if (c->m_enableNotified) NotifyDisable(c);
        StopAllRoutines(c);
    }
    std::vector<Transform*> kids = go->m_transform.children();
    for (Transform* t : kids) {
        GameObject* ch = t->gameObject();
        if (ch->alive() && !ch->m_activeInHierarchy) Deactivate(ch);
    }
}

void World::ActiveChanged(GameObject* go) {
    Transform* p = go->transform()->parent();
    bool parentActive = p ? p->gameObject()->m_activeInHierarchy : true;
    bool before = go->m_activeInHierarchy;
    // Update the cached flags of the whole subtree.
    struct Walk {
        static void Run(GameObject* g, bool parentActive) {
            g->m_activeInHierarchy = g->m_activeSelf && parentActive;
            for (Transform* t : g->transform()->children()) Run(t->gameObject(), g->m_activeInHierarchy);
        }
    };
    Walk::Run(go, parentActive);
    bool after = go->m_activeInHierarchy;
    if (before == after) {
        // Children may still have changed when only a parent moved; handled by SetParent.
        return;
    }
    if (m_holdDepth > 0 && IsHeld(m_heldObjects, go)) return;
    if (after) Activate(go);
    else Deactivate(go);
}

void World::EnabledChanged(Component* c) {
    if (!c->alive() || !c->m_awakeCalled) return;
    GameObject* go = c->m_gameObject;
    if (c->m_enabled) {
        if (go->activeInHierarchy() && !c->m_enableNotified) NotifyEnable(c);
    } else if (c->m_enableNotified) {
        NotifyDisable(c);
    }
}

void World::ReleaseHold() {
    auto objects = std::move(m_heldObjects);
    auto comps = std::move(m_heldComponents);
    m_heldObjects.clear();
    m_heldComponents.clear();
    // The held objects joined in creation order, the order of their sequence numbers: whether
    // one was held is a search by its number.
    const auto held = [&objects](const GameObject* g) {
        const auto it = PlaceBySeq(objects, g);
        return it != objects.end() && *it == g;
    };
    for (GameObject* go : objects) {
        if (!go->alive()) continue;
        Transform* p = go->transform()->parent();
        if (p && held(p->gameObject())) continue;  // reached from its new ancestor
        if (go->m_activeInHierarchy) Activate(go);
    }
    for (Component* c : comps)
        if (c->alive() && c->m_gameObject->activeInHierarchy() && !c->m_awakeCalled) {
            c->m_awakeCalled = true;
            Call(c, "Awake", [c] { c->Awake(); });
            if (c->alive() && c->m_enabled && !c->m_enableNotified) NotifyEnable(c);
        }
}

// ---------------------------------------------------------------------------------------
// Destroy

void World::MarkDeadTree(GameObject* go) {
    DiedObjects().push_back(go);
    if (go->m_transform.layoutWatched()) Transform::NoteLayoutChange();
    go->m_destroyQueued = true;
    go->MarkDead();
    for (auto& c : go->m_components) {
        c->m_destroyQueued = true;
        c->MarkDead();
    }
    for (Transform* t : go->m_transform.children()) MarkDeadTree(t->gameObject());
}

void World::ScheduleDestroy(GameObject* go, Component* c, float delay) {
    PendingDestroy d;
    d.object = go;
    d.component = c;
    d.due = m_time.time + ToMicros(delay);
    m_destroys.push_back(std::move(d));
}

void World::Destroy(GameObject* go, float delay) {
    if (!go || !go->alive()) return;
    if (delay > 0.0f) return ScheduleDestroy(go, nullptr, delay);
    if (go->m_destroyQueued) return;
    // Keep the pointer (not a Ref: the target is now dead) for the frame-end callbacks.
    MarkDeadTree(go);
    m_destroyedNow.push_back(go);
}

void World::Destroy(Component* c, float delay) {
    if (!c || !c->alive()) return;
    if (delay > 0.0f) return ScheduleDestroy(nullptr, c, delay);
    if (c->m_destroyQueued) return;
    c->m_destroyQueued = true;
    c->MarkDead();
    if (c->m_gameObject && c->m_gameObject->m_transform.layoutWatched()) Transform::NoteLayoutChange();
    m_destroyedComponentsNow.push_back(c);
}

void World::ComponentDestroyCallbacks(Component* c) {
    if (c->m_destroyCallbacksDone) return;
    c->m_destroyCallbacksDone = true;
    if (c->m_enableNotified) {
        c->m_enableNotified = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->m_awakeCalled) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void World::DestroyCallbacks(GameObject* go) {
    // Children before parents, components in creation order.
    std::vector<Transform*> kids = go->m_transform.children();
    for (Transform* t : kids) DestroyCallbacks(t->gameObject());
    for (size_t i = 0; i < go->m_components.size(); ++i) ComponentDestroyCallbacks(go->m_components[i].get());
}

void World::ProcessDestroys() {
    for (int guard = 0; guard < 64; ++guard) {
        // Timed destroys that are due are carried out now.
        for (size_t i = 0; i < m_destroys.size(); ++i) {
            PendingDestroy& d = m_destroys[i];
            if (d.done || d.due > m_time.time) continue;
            d.done = true;
            if (GameObject* go = d.object.get()) Destroy(go, 0.0f);
            else if (Component* c = d.component.get()) Destroy(c, 0.0f);
        }
        m_destroys.erase(std::remove_if(m_destroys.begin(), m_destroys.end(), [](const PendingDestroy& d) { return d.done; }),
                         m_destroys.end());
        if (m_destroyedNow.empty() && m_destroyedComponentsNow.empty()) break;
        auto objects = std::move(m_destroyedNow);
        auto comps = std::move(m_destroyedComponentsNow);
        m_destroyedNow.clear();
        m_destroyedComponentsNow.clear();
        for (GameObject* go : objects) DestroyCallbacks(go);
        for (Component* c : comps) {
            ComponentDestroyCallbacks(c);
            if (c->m_gameObject) m_lostComponents.push_back(c->m_gameObject);
        }
        m_needsCompact = true;
        m_needsObjectCompact = true;
        if (!objects.empty()) m_objectDied = true;
    }
    if (m_needsCompact) CompactLists();
}

void World::CompactLists() {
    m_needsCompact = false;
    // The running routines keep their order; the ended ones are kept for later starts.
    size_t kept = 0;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i]->finished && m_routines[i]->ownerAlive->load()) {
            if (kept != i) m_routines[kept] = std::move(m_routines[i]);
            ++kept;
        } else {
            m_endedRoutines.push_back(std::move(m_routines[i]));
        }
    }
    m_routines.resize(kept);
    // Their frames go only now, with the list whole again: a frame's last destructor may
    // start or stop routines.
    for (auto& r : m_endedRoutines) KeepSpare(std::move(r));
    m_endedRoutines.clear();
    m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(),
                                   [](const std::unique_ptr<InvokeState>& v) { return v->cancelled || !v->ownerAlive->load(); }),
                    m_invokes.end());
    // Objects and components die only through the destroy step: without a death since the
    // last pass (only routines or invokes ended) their lists stay as they are.
    if (!m_needsObjectCompact) return;
    m_needsObjectCompact = false;
    auto deadComp = [](Component* c) { return !c->alive(); };
    // The step lists lose their dead components here, while those are still in memory.
    for (StepList& steps : m_stepLists)
        if (!steps.stale) steps.list.erase(std::remove_if(steps.list.begin(), steps.list.end(), deadComp), steps.list.end());
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(), deadComp), m_components.end());
    m_componentListVersion = NextComponentListVersion();
    m_componentPruneVersion = NextComponentListVersion();
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), deadComp), m_pendingStart.end());
    // Dead components of live objects go away. Components die with their objects or through
    // their own destroy, so only the objects that lost one of their own are looked at.
    for (GameObject* go : m_lostComponents) {
        if (!go->alive()) continue;
        auto& cs = go->m_components;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return !c->alive(); }), cs.end());
    }
    m_lostComponents.clear();
    // Only components died: every object stays.
    if (!m_objectDied) return;
    m_objectDied = false;
    // Where the dead objects stand: the object lists are in creation order, which is the
    // order of their sequence numbers, so each is found by its number. m_owned[i] owns
    // m_objects[i] (both grow and shrink together).
    std::vector<GameObject*>& died = DiedObjects();
    static std::vector<size_t> at;
    at.clear();
    bool allFound = true;
    // Every object died (the world shutting down): every place goes, in order, without sorting
    // the deaths and looking each one up.
    if (died.size() >= m_objects.size() &&
        std::none_of(m_objects.begin(), m_objects.end(), [](const GameObject* g) { return g->alive(); })) {
        for (size_t i = 0; i < m_objects.size(); ++i) at.push_back(i);
        died.clear();
    }
    std::sort(died.begin(), died.end(), [](const GameObject* a, const GameObject* b) { return a->m_seq < b->m_seq; });
    died.erase(std::unique(died.begin(), died.end()), died.end());
    for (GameObject* go : died) {
        const auto it = PlaceBySeq(m_objects, go);
        if (it == m_objects.end() || *it != go) {
            allFound = false;
            break;
        }
        at.push_back(size_t(it - m_objects.begin()));
    }
    died.clear();
    if (!allFound) {
        // Not expected (every death goes through MarkDeadTree): look at every object instead.
        at.clear();
        for (size_t i = 0; i < m_objects.size(); ++i)
            if (!m_objects[i]->alive()) at.push_back(i);
    }
    // Dead objects: detach from live parents, then free children before parents.
    for (size_t i : at) {
        GameObject* go = m_objects[i];
        Transform* p = go->m_transform.m_parent;
        if (p && p->gameObject()->alive()) p->RemoveChild(&go->m_transform);
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.reserve(at.size());
    size_t w = at.empty() ? m_owned.size() : at.front();
    size_t next = 0;
    for (size_t i = w; i < m_owned.size(); ++i) {
        if (next < at.size() && at[next] == i) {
            doomed.push_back(std::move(m_owned[i]));
            ++next;
            continue;
        }
        m_owned[w] = std::move(m_owned[i]);
        m_objects[w] = m_objects[i];
        ++w;
    }
    m_owned.resize(w);
    m_objects.resize(w);
    // Children hold raw links to parents: clear them all before freeing any.
    for (auto& g : doomed) {
        g->m_transform.m_children.clear();
        g->m_transform.m_parent = nullptr;
    }
    doomed.clear();
}

// ---------------------------------------------------------------------------------------
// Routines and invokes

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !owner->alive()) return {};
    if (!owner->m_gameObject->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the object " + owner->m_gameObject->Path() + " is inactive");
        return {};
    }
    if (!routine.valid()) return {};
    std::unique_ptr<RoutineState> st;
    if (!m_spareRoutines.empty()) {
        st = std::move(m_spareRoutines.back());
        m_spareRoutines.pop_back();
    } else {
        st = std::make_unique<RoutineState>();
    }
    st->id = m_nextRoutineId++;
    st->owner = owner;
    st->ownerAlive = owner->aliveToken();
    st->stack.push_back(std::move(routine));
    RoutineState* raw = st.get();
    m_routines.push_back(std::move(st));
    RoutineHandle h{raw->id};
    AdvanceRoutine(*raw);
    if (raw->finished) m_needsCompact = true;
    return h;
}

void World::StopRoutine(Component* owner, RoutineHandle h) {
    if (!h) return;
    for (auto& r : m_routines)
        if (r->id == h.id && r->owner == owner) {
            r->finished = true;
            m_needsCompact = true;
        }
}

void World::StopAllRoutines(Component* owner) {
    for (auto& r : m_routines)
        if (r->owner == owner && !r->finished) {
            r->finished = true;
            m_needsCompact = true;
        }
}

size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : m_routines) n += (!r->finished && r->ownerAlive->load()) ? 1 : 0;
    return n;
}

void World::Arm(RoutineState& r, Wait w) {
    r.kind = w.kind;
    r.armedFrame = m_time.frameCount;
    r.predicate = nullptr;
    int64_t now = m_time.inFixedStep ? m_time.fixedTime : m_time.time;
    switch (w.kind) {
        case Wait::Kind::NextFrame: r.targetFrame = m_time.frameCount + 1; break;
        case Wait::Kind::Frames: r.targetFrame = m_time.frameCount + std::max(1, w.frames); break;
        case Wait::Kind::Seconds: r.deadline = now + ToMicros(w.seconds); break;
        case Wait::Kind::RealSeconds: r.deadline = m_time.realtime + ToMicros(w.seconds); break;
        case Wait::Kind::Until:
        case Wait::Kind::While: r.predicate = std::move(w.predicate); break;
        default: break;
    }
}

void World::KeepSpare(std::unique_ptr<RoutineState> r) {
    if (m_spareRoutines.size() >= kSpareRoutines) return;  // freed whole
    // What the ended routine held goes now, in the order its state's destructor would let it
    // go: its wait's predicate, its frames, its hold on the owner's liveness. Only the room of
    // its stack stays.
    r->predicate = nullptr;
    std::vector<Routine> room = std::move(r->stack);
    room.clear();
    *r = RoutineState{};
    r->stack = std::move(room);
    m_spareRoutines.push_back(std::move(r));
}

bool World::AdvanceRoutine(RoutineState& r) {
    r.lastResumeFrame = m_time.frameCount;
    for (;;) {
        // Only this function changes the stack, and not while the top routine runs.
        Routine& top = r.stack.back();
        bool more = false;
        try {
            more = top.MoveNext();
        } catch (const std::exception& e) {
            Debug::LogException("Routine of " + Where(r.owner) + " ended by an exception: " + e.what());
            r.finished = true;
            m_needsCompact = true;
            return false;
        } catch (...) {
            Debug::LogException("Routine of " + Where(r.owner) + " ended by an unknown exception");
            r.finished = true;
            m_needsCompact = true;
            return false;
        }
        if (r.finished) return false;  // stopped from inside its own step
        if (!more) {
            r.stack.pop_back();
            if (r.stack.empty()) {
                r.finished = true;
                m_needsCompact = true;
                return false;
            }
            continue;  // the parent goes on at once
        }
        Wait w = top.TakeCurrent();
        if (w.kind == Wait::Kind::Nested) {
            if (w.nested && w.nested->valid() && !w.nested->done()) r.stack.push_back(std::move(*w.nested));
            continue;  // the nested routine runs its first step now (or the parent goes on)
        }
        Arm(r, std::move(w));
        return true;
    }
}

bool World::WaitSatisfied(RoutineState& r) {
    const int frame = m_time.frameCount;
    switch (r.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::Frames: return frame >= r.targetFrame;
        case Wait::Kind::Seconds: return frame > r.armedFrame && m_time.time >= r.deadline;
        case Wait::Kind::RealSeconds: return frame > r.armedFrame && m_time.realtime >= r.deadline;
        case Wait::Kind::Until:
        case Wait::Kind::While: {
            if (frame <= r.armedFrame) return false;
            bool v = false;
            try {
                v = r.predicate ? r.predicate() : true;
            } catch (const std::exception& e) {
                Debug::LogException("Routine wait condition of " + Where(r.owner) + " threw: " + e.what());
                r.finished = true;
                m_needsCompact = true;
                return false;
            }
            return r.kind == Wait::Kind::Until ? v : !v;
        }
        default: return false;
    }
}

// kindFilter: 0 = frame waits, 1 = fixed tick, 2 = end of frame.
void World::StepRoutines(int kindFilter) {
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& r = *m_routines[i];
        if (r.finished) continue;
        if (!r.ownerAlive->load() || !r.owner->m_gameObject->m_activeInHierarchy) {
            r.finished = true;
            m_needsCompact = true;
            continue;
        }
        bool ready = false;
        if (kindFilter == 1) {
            ready = r.kind == Wait::Kind::FixedTick;
        } else if (kindFilter == 2) {
            ready = r.kind == Wait::Kind::EndOfFrame && r.lastResumeFrame != m_time.frameCount;
        } else {
            if (r.kind == Wait::Kind::FixedTick || r.kind == Wait::Kind::EndOfFrame) continue;
            if (r.lastResumeFrame == m_time.frameCount) continue;
            ready = WaitSatisfied(r);
        }
        if (ready && !r.finished) AdvanceRoutine(r);
    }
}

void World::AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate) {
    if (!owner || !owner->alive()) return;
    auto v = std::make_unique<InvokeState>();
    v->owner = owner;
    v->ownerAlive = owner->aliveToken();
    v->name = name;
    v->fn = std::move(fn);
    v->due = m_time.time + ToMicros(std::max(0.0f, delay));
    v->rate = rate > 0 ? std::max<int64_t>(1, ToMicros(rate)) : 0;
    m_invokes.push_back(std::move(v));
}

void World::CancelInvoke(Component* owner, const std::string* name) {
    for (auto& v : m_invokes)
        if (v->owner == owner && (!name || v->name == *name)) {
            v->cancelled = true;
            m_needsCompact = true;
        }
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& v : m_invokes)
        if (v->owner == owner && !v->cancelled && (!name || v->name == *name)) return true;
    return false;
}

void World::StepInvokes() {
    const size_t n = m_invokes.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeState& v = *m_invokes[i];
        if (v.cancelled) continue;
        if (!v.ownerAlive->load()) {
            v.cancelled = true;
            m_needsCompact = true;
            continue;
        }
        if (m_time.time < v.due) continue;
        if (v.rate > 0) {
            v.due += v.rate;
        } else {
            v.cancelled = true;
            m_needsCompact = true;
        }
        auto fn = v.fn;
        Call(v.owner, "Invoke", fn);
    }
}

// ---------------------------------------------------------------------------------------
// Scenes

void World::RequestSceneLoad(const std::string& name) {
    m_requestedScene = name;
    m_sceneRequested = true;
}

void World::LoadSceneNow(const std::string& name) {
    m_requestedScene = name;
    m_sceneRequested = true;
    DoSceneLoad();
}

void World::DoSceneLoad() {
    m_sceneRequested = false;
    std::string name = m_requestedScene;
    if (!SceneManager::HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    for (GameObject* go : std::vector<GameObject*>(m_objects))
        if (go->alive() && !go->transform()->parent() && !go->m_surviveLoad) Destroy(go, 0.0f);
    ProcessDestroys();
    RunSystems(Phase::SceneUnload);
    m_activeScene = name;
    {
        Hold hold;
        SceneManager::Build(name);
    }
    SceneManager::RaiseLoaded(name);
}

// ---------------------------------------------------------------------------------------
// The frame

void World::Broadcast(const std::function<void(Component*)>& fn, const char* what) {
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c->alive() || !c->m_awakeCalled || !c->m_gameObject->activeInHierarchy()) continue;
        Call(c, what, [&] { fn(c); });
    }
}

namespace {
template <typename... A>
void RaiseService(Event<A...>& e, const char* what, A... args) {
    try {
        e.Invoke(args...);
    } catch (const std::exception& ex) {
        Debug::LogException(std::string(what) + " handler: " + ex.what());
    }
}
}  // namespace

void World::SendFocus(bool focus) {
    Broadcast([focus](Component* c) { c->OnApplicationFocus(focus); }, "OnApplicationFocus");
    RaiseService(Application::focusChanged, "focusChanged", focus);
}

void World::SendPause(bool pause) {
    AppState::Get().paused = pause;
    Broadcast([pause](Component* c) { c->OnApplicationPause(pause); }, "OnApplicationPause");
    RaiseService(Application::pauseChanged, "pauseChanged", pause);
    if (pause) SettingsStore::Save();
}

void World::ProcessFocusChanges() {
    AppState& app = AppState::Get();
    if (app.pendingFocus) {
        bool focus = *app.pendingFocus;
        app.pendingFocus.reset();
        if (focus != app.focused) {
            app.focused = focus;
            if (!focus) {
                SendFocus(false);
                if (!app.paused) SendPause(true);
            } else {
                if (app.paused) SendPause(false);
                SendFocus(true);
            }
        }
    }
    if (app.pendingPause) {
        bool pause = *app.pendingPause;
        app.pendingPause.reset();
        if (pause != app.paused) SendPause(pause);
    }
}

void World::RunStarts() {
    while (!m_pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_pendingStart);
        for (Component* c : batch) {
            c->m_startQueued = false;
            if (!c->alive() || c->m_started || !c->m_enabled || !c->m_gameObject->activeInHierarchy()) continue;
            c->m_started = true;
            JoinStepLists(c);
            Call(c, "Start", [c] { c->Start(); });
        }
    }
}

namespace {
constexpr uint8_t kStepOfList[3] = {Component::kFixedUpdateStep, Component::kUpdateStep, Component::kLateUpdateStep};
}  // namespace

// A component that starts takes its place by creation order: most often the end, as the
// newest component is the last to start.
void World::JoinStepLists(Component* c) {
    for (int k = 0; k < 3; ++k) {
        StepList& steps = m_stepLists[k];
        if (steps.stale || (c->m_emptySteps & kStepOfList[k]) != 0) continue;
        std::vector<Component*>& list = steps.list;
        if (list.empty() || list.back()->m_seq < c->m_seq) {
            list.push_back(c);
            continue;
        }
        list.insert(std::upper_bound(list.begin(), list.end(), c->m_seq,
                                     [](uint64_t seq, const Component* x) { return seq < x->m_seq; }),
                    c);
    }
}

// A component whose step was paused takes its creation-order place again. It may still be
// in the list (paused earlier in the running step, not yet taken out): then it stays where it
// is. Put in while the step runs, before the running component it waits for the next step,
// after it it is called in this one.
void World::RejoinStep(Component* c, uint8_t step) {
    if (!c->m_started || !c->alive()) return;  // a start or nothing puts it in
    StepList& steps = m_stepLists[step == Component::kFixedUpdateStep ? 0 : step == Component::kUpdateStep ? 1 : 2];
    if (steps.stale) return;
    std::vector<Component*>& list = steps.list;
    const auto it = PlaceBySeq(list, c);
    if (it != list.end() && *it == c) return;
    const size_t pos = size_t(it - list.begin());
    list.insert(it, c);
    if (steps.at) {
        if (pos <= *steps.at) ++*steps.at;
        if (pos <= *steps.end) ++*steps.end;
    }
}

void World::RunUpdateStep(void (Component::*fn)(), const char* what, uint8_t step) {
    // Most components have no update of their own: they leave the list once their empty step
    // has run, and components that never started are not in it, so a frame looks only at the
    // components that do something.
    StepList& steps = m_stepLists[step == Component::kFixedUpdateStep ? 0 : step == Component::kUpdateStep ? 1 : 2];
    if (steps.stale) {
        steps.list.clear();
        for (Component* c : m_components)
            if (c->m_started && c->alive() && (c->m_emptySteps & step) == 0) steps.list.push_back(c);
        steps.stale = false;
    }
    // Components starting during the step wait for the next one: starts run between steps.
    size_t n = steps.list.size();
    bool emptied = false;
    size_t i = 0;
    size_t* const outerAt = steps.at;
    size_t* const outerEnd = steps.end;
    steps.at = &i;
    steps.end = &n;
    for (; i < n; ++i) {
        Component* c = steps.list[i];
        if ((c->m_emptySteps & step) != 0) continue;
        if (!c->m_enabled || !c->m_gameObject->m_activeInHierarchy || !c->alive()) continue;
        Call(c, what, [c, fn] { (c->*fn)(); });
        if ((c->m_emptySteps & step) != 0) emptied = true;
    }
    steps.at = outerAt;
    steps.end = outerEnd;
    if (emptied)
        steps.list.erase(std::remove_if(steps.list.begin(), steps.list.end(),
                                        [step](const Component* c) { return (c->m_emptySteps & step) != 0; }),
                         steps.list.end());
}

void World::RunFixedTicks() {
    m_time.accumulator += m_time.delta;
    int ticks = 0;
    while (m_time.fixedDelta > 0 && m_time.accumulator >= m_time.fixedDelta) {
        if (ticks == 5) {
            m_time.accumulator %= m_time.fixedDelta;  // drop the whole steps beyond five
            break;
        }
        RunStarts();
        const int64_t step = m_time.fixedDelta;
        m_time.inFixedStep = true;
        m_time.fixedTime += step;
        RunUpdateStep(&Component::FixedUpdate, "FixedUpdate", Component::kFixedUpdateStep);
        StepRoutines(1);
        Physics2D::StepContacts();
        m_time.inFixedStep = false;
        m_time.accumulator -= step;
        ++ticks;
    }
}

void World::RunFrame(int64_t unscaledMicros) {
    if (!m_booted || m_quitDone) return;
    AppState& app = AppState::Get();
    m_time.realtime += unscaledMicros;
    ProcessFocusChanges();
    if (app.paused) {
        MainThread::Drain();
        return;  // no frames run while paused
    }
    ++m_time.frameCount;
    m_time.unscaledDelta = unscaledMicros;
    m_time.unscaledTime += unscaledMicros;
    const int64_t capped = std::min<int64_t>(unscaledMicros, 333333);
    m_time.delta = static_cast<int64_t>(static_cast<double>(capped) * m_time.timeScale + 0.5);
    if (m_time.timeScale <= 0.0f) m_time.delta = 0;
    m_time.time += m_time.delta;

    Input::BeginFrame(static_cast<float>(unscaledMicros) / 1e6f);
    Physics2D::DispatchPointer();
    RunSystems(Phase::Input);
    MainThread::Drain();

    RunStarts();
    RunFixedTicks();
    RunStarts();
    RunUpdateStep(&Component::Update, "Update", Component::kUpdateStep);
    RunSystems(Phase::AfterUpdate);
    StepInvokes();
    StepRoutines(0);
    RunSystems(Phase::AfterRoutines);
    RunUpdateStep(&Component::LateUpdate, "LateUpdate", Component::kLateUpdateStep);
    Renderer::UpdateVisibility();
    StepRoutines(2);
    ProcessDestroys();
    if (m_sceneRequested) DoSceneLoad();
    if (m_needsCompact) CompactLists();
    RunSystems(Phase::BeforeRender);
    RunSystems(Phase::Render);
    if (app.quitRequested) RunQuit();
}

}  // namespace engine
