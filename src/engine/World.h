// The live world: every object and component, the routines and timers, the deferred
// destroys, the scene load request and the frame loop that runs them in a fixed order:
//
//   input → worker hand-backs → Starts → fixed ticks (Starts, FixedUpdate, fixed-tick
//   routines, contacts) → Starts → Update → tweens → invokes and routines → animators →
//   LateUpdate → visibility → end-of-frame routines → destroys and scene load → render
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Component;
class Transform;

struct TimeState {
    int64_t time = 0;             // scaled game time (µs)
    int64_t unscaledTime = 0;
    int64_t delta = 0;
    int64_t unscaledDelta = 0;
    int64_t fixedTime = 0;
    int64_t fixedDelta = 20000;
    int64_t accumulator = 0;
    int64_t realtime = 0;         // since start-up
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class World {
public:
    static World& Get();

    // Resets everything (objects, time, scenes loaded) and applies the configuration.
    void Boot(const EngineConfig& config);
    // Quit callbacks, then every object destroyed with its callbacks.
    void Shutdown();
    bool booted() const { return m_booted; }

    // One frame of `unscaledMicros` real time.
    void RunFrame(int64_t unscaledMicros);

    // Systems the other engine libraries hook into the frame.
    enum class Phase { Input, AfterUpdate, AfterRoutines, BeforeRender, Render, SceneUnload };
    int AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(int id);

    // While a hold is open, new objects and components get no callbacks; when the outermost
    // hold closes, Awake and OnEnable run for them in pre-order.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    bool holding() const { return m_holdDepth > 0; }

    TimeState& time() { return m_time; }
    const std::vector<Component*>& ComponentsInOrder() const { return m_components; }
    // Changes whenever a component joins or leaves that list, and is never the same in two
    // worlds: a list of components picked from it stays good while this does not change.
    uint64_t componentListVersion() const { return m_componentListVersion; }
    // Changes only when components leave the list (or it is emptied): while it stays, the
    // list has only grown at its end, and a search that kept its earlier picks need look
    // only at the components after the ones it saw.
    uint64_t componentPruneVersion() const { return m_componentPruneVersion; }
    const std::vector<GameObject*>& ObjectsInOrder() const { return m_objects; }
    size_t liveObjectCount() const;

    // Scenes.
    void RequestSceneLoad(const std::string& name);
    const std::string& activeScene() const { return m_activeScene; }
    // Builds a scene at once (used at boot).
    void LoadSceneNow(const std::string& name);

    // Internal entry points of GameObject / Component / Object.
    void Register(GameObject* go);
    void Register(Component* c);
    void ComponentAdded(Component* c);
    void ActiveChanged(GameObject* go);
    void EnabledChanged(Component* c);
    void Destroy(GameObject* go, float delay);
    void Destroy(Component* c, float delay);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineHandle h);
    void StopAllRoutines(Component* owner);
    void AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    // Runs a callback, logging an exception with the object's path.
    void Guard(Component* c, const char* what, const std::function<void()>& fn);

    // Ownership of created objects.
    GameObject* Adopt(std::unique_ptr<GameObject> go);

    // Number of routines still running (tests and benchmarks).
    size_t runningRoutineCount() const;

private:
    struct RoutineState;
    struct InvokeState;
    struct PendingDestroy;
    struct SystemEntry {
        int id;
        Phase phase;
        std::function<void()> fn;
    };

    void RunSystems(Phase phase);
    void RunStarts();
    void RunFixedTicks();
    void RunUpdateStep(void (Component::*fn)(), const char* what, uint8_t step);
    void StepRoutines(int kindFilter);
    bool AdvanceRoutine(RoutineState& r);
    // Clears an ended routine's state and keeps it for the next start (up to kSpareRoutines).
    void KeepSpare(std::unique_ptr<RoutineState> r);
    bool WaitSatisfied(RoutineState& r);
    void Arm(RoutineState& r, Wait w);
    void StepInvokes();
    void ProcessFocusChanges();
    void SendFocus(bool focus);
    void SendPause(bool pause);
    void ProcessDestroys();
    void FinishDestroy(GameObject* go);
    void FinishDestroy(Component* c);
    void DestroyCallbacks(GameObject* go);
    void ComponentDestroyCallbacks(Component* c);
    void ScheduleDestroy(GameObject* go, Component* c, float delay);
    void CompactLists();
    void DoSceneLoad();
    void ReleaseHold();
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void NotifyEnable(Component* c);
    void NotifyDisable(Component* c);
    void QueueStart(Component* c);
    void MarkDeadTree(GameObject* go);
    void Broadcast(const std::function<void(Component*)>& fn, const char* what);
    void RunQuit();

    bool m_booted = false;
    TimeState m_time;
    std::vector<std::unique_ptr<GameObject>> m_owned;  // roots and children alike
    std::vector<GameObject*> m_objects;                // creation order
    std::vector<Component*> m_components;              // creation order
    uint64_t m_componentListVersion = NextComponentListVersion();
    uint64_t m_componentPruneVersion = NextComponentListVersion();
    static uint64_t NextComponentListVersion();
    std::vector<Component*> m_pendingStart;
    // For each step (FixedUpdate, Update, LateUpdate): the started components whose step may
    // do something, in creation order. A component joins its place when it starts, leaves
    // when its step turns out to be the empty default and when it dies; a stale list is
    // picked again from m_components.
    struct StepList {
        bool stale = true;
        std::vector<Component*> list;
        // While the step runs: its place in the list and the list's end for this step.
        size_t* at = nullptr;
        size_t* end = nullptr;
    };
    StepList m_stepLists[3];
    void JoinStepLists(Component* c);
    void RejoinStep(Component* c, uint8_t step);
    // Where `x` stands, or would stand, in a list kept in creation order (the order of the
    // sequence numbers): the first entry not made before it.
    template <typename T>
    static typename std::vector<T*>::iterator PlaceBySeq(std::vector<T*>& list, const T* x) {
        return std::lower_bound(list.begin(), list.end(), x->m_seq,
                                [](const T* y, uint64_t seq) { return y->m_seq < seq; });
    }
    friend class Component;
    std::vector<std::unique_ptr<RoutineState>> m_routines;
    static constexpr size_t kSpareRoutines = 64;
    std::vector<std::unique_ptr<RoutineState>> m_spareRoutines;
    std::vector<std::unique_ptr<RoutineState>> m_endedRoutines;  // room for CompactLists
    std::vector<std::unique_ptr<InvokeState>> m_invokes;
    std::vector<PendingDestroy> m_destroys;
    std::vector<GameObject*> m_destroyedNow;          // marked dead, callbacks at frame end
    std::vector<Component*> m_destroyedComponentsNow;
    std::vector<GameObject*> m_heldObjects;
    std::vector<Component*> m_heldComponents;
    std::vector<SystemEntry> m_systems;
    int m_nextSystemId = 1;
    int m_holdDepth = 0;
    uint64_t m_seq = 0;
    uint64_t m_nextRoutineId = 1;
    bool m_needsCompact = false;
    bool m_needsObjectCompact = false;  // an object or component died since the last pass
    bool m_objectDied = false;          // an object died since the last pass
    // Objects whose own components were destroyed since the last pass (the object may have
    // died since): only their component lists need compacting.
    std::vector<GameObject*> m_lostComponents;
    std::string m_activeScene;
    std::string m_requestedScene;
    bool m_sceneRequested = false;
    bool m_quitDone = false;
};

}  // namespace engine
