// Callback order, activation, destroy timing and liveness of objects and components.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using engine::GameObject;
using testing_support::EngineTest;

namespace {

std::vector<std::string> g_calls;

// Records every callback as "<name>.<callback>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : m_tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(m_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(m_tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(m_tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_tag + ".OnDestroy"); }

private:
    std::string m_tag;
};

std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& c : g_calls)
        if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(c);
    return out;
}

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        // A three-object template: root(A) with children b(B) and c(C), and grandchild d(D) under b.
        engine::Templates::Register("Test/Tree", [] {
            GameObject* root = GameObject::Create("Tree");
            root->AddComponent<Recorder>("A");
            GameObject* b = GameObject::Create("b", root->transform());
            b->AddComponent<Recorder>("B");
            GameObject* d = GameObject::Create("d", b->transform());
            d->AddComponent<Recorder>("D");
            GameObject* c = GameObject::Create("c", root->transform());
            c->AddComponent<Recorder>("C");
            return root;
        });
    }
};

TEST_F(Lifecycle, InstantiateRunsAwakeAndOnEnableInPreOrderButNotStart) {
    engine::Template* t = engine::Templates::Find("Test/Tree");
    ASSERT_NE(t, nullptr);
    GameObject* copy = engine::Instantiate(*t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Tree(Clone)");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake", "D.OnEnable",
                                                 "C.Awake", "C.OnEnable"}));
    g_calls.clear();
    host().RunFrame();
    // Start comes before any update, once.
    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 4),
              (std::vector<std::string>{"A.Start", "B.Start", "D.Start", "C.Start"}));
    host().RunFrame();
    EXPECT_EQ(Only(".Start").size(), 4u);
    EXPECT_EQ(Only(".Update").size(), 8u);
}

TEST_F(Lifecycle, CopyKeepsTheTemplatesActiveFlagAndWaitsForActivation) {
    engine::Template* t = engine::Templates::Find("Test/Tree");
    t->SetActive(false);
    GameObject* copy = engine::Instantiate(*t);
    t->SetActive(true);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(g_calls.empty()) << "no callbacks for an inactive copy";
    host().RunFrames(2);
    EXPECT_TRUE(g_calls.empty());
    copy->SetActive(true);
    EXPECT_EQ(Only(".Awake").size(), 4u);
    EXPECT_EQ(Only(".Start").size(), 0u) << "Start waits for the next Start point";
    host().RunFrame();
    EXPECT_EQ(Only(".Start").size(), 4u);
}

TEST_F(Lifecycle, ATemplateRegisteredAgainKeepsItsHandleAndBuildsTheNewTree) {
    auto tree = [](const char* part) {
        return [part] {
            GameObject* root = GameObject::Create("Root");
            GameObject::Create(part, root->transform());
            return root;
        };
    };
    engine::Template* held = &engine::Templates::Register("Test/Again", tree("OldPart"));
    engine::Template& second = engine::Templates::Register("Test/Again", tree("NewPart"));
    EXPECT_EQ(&second, held) << "the handle held before stays valid";
    GameObject* copy = engine::Instantiate(*held);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Again(Clone)");
    EXPECT_NE(GameObject::Find("NewPart"), nullptr);
    EXPECT_EQ(GameObject::Find("OldPart"), nullptr);
}

TEST_F(Lifecycle, RuntimeAddComponentCallsAwakeAtOnceOnActiveObjects) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>("X");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X.Awake", "X.OnEnable"}));
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Recorder>("Y");
    EXPECT_EQ(g_calls.size(), 2u) << "Awake waits on an inactive object";
}

TEST_F(Lifecycle, NoUpdateBeforeStartAndNoCallInTheCreatingStep) {
    // A component that creates another during its Update: the new one gets nothing that step.
    struct Spawner : engine::Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>("L");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    host().RunFrame();  // Spawner starts and updates; L is created during Update
    EXPECT_EQ(Only("L.Update").size(), 0u);
    EXPECT_EQ(Only("L.LateUpdate").size(), 0u);
    EXPECT_EQ(Only("L.Start").size(), 0u);
    host().RunFrame();
    EXPECT_EQ(Only("L.Start").size(), 1u);
    EXPECT_EQ(Only("L.Update").size(), 1u);
}

TEST_F(Lifecycle, DisablingAComponentPairsOnDisableAndOnEnable) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>("X");
    g_calls.clear();
    r->setEnabled(false);
    r->setEnabled(false);
    r->setEnabled(true);
    go->SetActive(false);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X.OnDisable", "X.OnEnable", "X.OnDisable", "X.OnEnable"}));
    g_calls.clear();
    r->setEnabled(false);
    host().RunFrame();
    EXPECT_TRUE(Only(".Start").empty()) << "a disabled component does not start";
    r->setEnabled(true);
    host().RunFrame();
    EXPECT_EQ(Only(".Start").size(), 1u);
}

TEST_F(Lifecycle, DestroyKillsAtOnceAndCallsBackAtFrameEndChildrenFirst) {
    engine::Template* t = engine::Templates::Find("Test/Tree");
    GameObject* copy = engine::Instantiate(*t);
    host().RunFrame();
    engine::Ref<GameObject> ref(copy);
    engine::Ref<GameObject> child(copy->transform()->Find("b")->gameObject());
    g_calls.clear();
    engine::Object::Destroy(copy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_TRUE(g_calls.empty()) << "callbacks wait for the frame end";
    EXPECT_EQ(GameObject::Find("Tree(Clone)"), nullptr) << "finds skip a dead object";
    engine::Object::Destroy(copy);  // a second destroy does nothing
    host().RunFrame();
    EXPECT_TRUE(Only(".Update").empty()) << "a dead object gets no later steps";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D.OnDisable", "D.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.OnDisable",
                                                 "C.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(engine::World::Get().liveObjectCount(), 0u);
}

// At the frame end the dead leave the world's list and their live parents' children, and the
// living keep their creation order: first, last and middle objects, a dead child of a living
// parent, and a parent destroyed after its child in the same frame.
TEST_F(Lifecycle, TheDeadLeaveTheListsAtFrameEndAndTheLivingKeepTheirOrder) {
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* go : engine::World::Get().ObjectsInOrder()) out.push_back(go->name());
        return out;
    };
    auto make = [](const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    };
    GameObject* o0 = make("o0");
    make("o1");
    GameObject* o2 = make("o2");
    GameObject* c2a = make("c2a", o2);
    make("c2b", o2);
    make("o3");
    GameObject* o4 = make("o4");
    GameObject* o5 = make("o5");
    GameObject* c5 = make("c5", o5);
    make("o6");
    GameObject* o7 = make("o7");
    host().RunFrame();
    engine::Object::Destroy(c2a);
    engine::Object::Destroy(o4);
    engine::Object::Destroy(c5);
    engine::Object::Destroy(o5);
    engine::Object::Destroy(o7);
    host().RunFrame();
    EXPECT_EQ(names(), (std::vector<std::string>{"o0", "o1", "o2", "c2b", "o3", "o6"}));
    ASSERT_EQ(o2->transform()->childCount(), 1);
    EXPECT_EQ(o2->transform()->GetChild(0)->gameObject()->name(), "c2b");
    GameObject* o8 = make("o8");
    engine::Object::Destroy(o0);
    engine::Object::Destroy(o8);
    make("o9");
    host().RunFrame();
    EXPECT_EQ(names(), (std::vector<std::string>{"o1", "o2", "c2b", "o3", "o6", "o9"}));
    EXPECT_EQ(engine::World::Get().liveObjectCount(), 6u);
    // Every object at once, a child destroyed on its own as well: the world is empty after,
    // and takes new objects.
    engine::Object::Destroy(o2->transform()->GetChild(0)->gameObject());
    for (GameObject* go : std::vector<GameObject*>(engine::World::Get().ObjectsInOrder()))
        if (!go->transform()->parent()) engine::Object::Destroy(go);
    host().RunFrame();
    EXPECT_EQ(names(), std::vector<std::string>{});
    EXPECT_EQ(engine::World::Get().liveObjectCount(), 0u);
    make("o10");
    make("c10", make("o11"));
    host().RunFrame();
    EXPECT_EQ(names(), (std::vector<std::string>{"o10", "o11", "c10"}));
    EXPECT_EQ(engine::World::Get().liveObjectCount(), 3u);
}

// Objects made after others were freed (their memory may be handed out again) start as new
// objects: each its own, on its alignment, with its own name, tag, layer, parent and flags,
// while every reference to the freed ones stays dead.
TEST_F(Lifecycle, ObjectsMadeAfterOthersWereFreedStartFresh) {
    std::vector<engine::Ref<GameObject>> freed;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("old" + std::to_string(i));
        go->setTag("Old");
        go->setLayer(5);
        go->SetActive(i % 2 == 0);
        GameObject::Create("oldChild", go->transform())->AddComponent<Recorder>("old");
        freed.emplace_back(go);
    }
    host().RunFrame();
    for (auto& ref : freed) engine::Object::Destroy(ref.get());
    host().RunFrame();
    ASSERT_EQ(engine::World::Get().liveObjectCount(), 0u);

    std::vector<GameObject*> made;
    for (int i = 0; i < 100; ++i) made.push_back(GameObject::Create("new" + std::to_string(i)));
    std::vector<GameObject*> sorted = made;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two live objects share a block";
    for (int i = 0; i < 100; ++i) {
        GameObject* go = made[size_t(i)];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(go) % alignof(GameObject), 0u) << i;
        EXPECT_EQ(go->name(), "new" + std::to_string(i));
        EXPECT_EQ(go->tag(), "Untagged");
        EXPECT_EQ(go->layer(), 0);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_TRUE(go->activeInHierarchy());
        EXPECT_EQ(go->transform()->parent(), nullptr);
        EXPECT_EQ(go->transform()->childCount(), 0);
        EXPECT_TRUE(go->components().empty());
    }
    for (auto& ref : freed) EXPECT_FALSE(ref);
    EXPECT_EQ(engine::World::Get().liveObjectCount(), 100u);
}

TEST_F(Lifecycle, OnDestroyOnlyWhereAwakeRan) {
    GameObject* go = GameObject::Create("off");
    go->SetActive(false);
    go->AddComponent<Recorder>("Q");
    engine::Object::Destroy(go);
    host().RunFrame();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("timed");
    go->AddComponent<Recorder>("T");
    engine::Ref<GameObject> ref(go);
    host().RunFrame();
    const float start = engine::Time::time();
    engine::Object::Destroy(go, 0.5f);
    int frames = 0;
    while (ref && frames < 100) {
        host().RunFrame();
        ++frames;
    }
    EXPECT_FALSE(ref);
    // 0.5 s at 60 frames a second: alive through frame 29 after the call, gone at frame 30.
    EXPECT_EQ(frames, 30);
    EXPECT_GE(engine::Time::time() - start, 0.5f - 1e-4f);
    EXPECT_EQ(Only("T.OnDestroy").size(), 1u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>("X");
    host().RunFrame();
    engine::Ref<Recorder> ref(r);
    engine::Object::Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    host().RunFrame();
    EXPECT_TRUE(go->alive());
    EXPECT_TRUE(go->components().empty());
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndOthersGoOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>("R");
    host().RunFrames(2);
    EXPECT_EQ(Only("R.Update").size(), 2u);
    EXPECT_TRUE(m_log->Contains("boom"));
    EXPECT_TRUE(m_log->Contains("t ("));
}

TEST_F(Lifecycle, RefLivenessIsSafeFromAnotherThread) {
    GameObject* go = GameObject::Create("shared");
    engine::Ref<GameObject> ref(go);
    std::atomic<bool> sawDead{false}, stop{false};
    std::thread worker([&] {
        while (!stop.load()) {
            if (!ref) {
                sawDead = true;
                break;
            }
        }
    });
    host().RunFrames(3);
    engine::Object::Destroy(go);
    host().RunFrames(3);  // the object is freed here while the worker keeps testing
    // The worker may not be scheduled at once on a busy machine: give it up to five seconds.
    for (int i = 0; i < 5000 && !sawDead; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    worker.join();
    EXPECT_TRUE(sawDead);
}

TEST_F(Lifecycle, ScenesWideFindsReturnActiveObjectsInCreationOrder) {
    GameObject* a = GameObject::Create("same");
    a->setTag("Enemy");
    GameObject* b = GameObject::Create("same");
    b->setTag("Enemy");
    a->AddComponent<Recorder>("A");
    b->AddComponent<Recorder>("B");
    EXPECT_EQ(GameObject::Find("same"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b}));
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("same"), b);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
    // Subtree queries see inactive objects only when asked.
    GameObject* parent = GameObject::Create("p");
    GameObject* kid = GameObject::Create("k", parent->transform());
    kid->AddComponent<Recorder>("K");
    kid->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), kid->GetComponent<Recorder>());
    EXPECT_EQ(GameObject::Find("p/k"), nullptr);
    kid->SetActive(true);
    EXPECT_EQ(GameObject::Find("p/k"), kid);
    EXPECT_EQ(kid->GetComponentInParent<Recorder>(), kid->GetComponent<Recorder>());
}

}  // namespace

// A search remembers which components are of its type: it must still see components added
// after it last looked, drop destroyed ones once they are freed, and see nothing of a world
// that was shut down.
TEST_F(Lifecycle, TypeSearchesFollowComponentsJoiningAndLeaving) {
    class Special : public Recorder {
    public:
        using Recorder::Recorder;
    };
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<Recorder>("A");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), first) << "added after the search last looked";
    GameObject* b = GameObject::Create("b");
    auto* special = b->AddComponent<Special>("S");
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, special})) << "a derived type counts";
    EXPECT_EQ(engine::FindObjectsOfType<Special>(), (std::vector<Special*>{special}));

    engine::Object::Destroy(a);
    host().RunFrames(2);  // freed
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), special);
    GameObject* c = GameObject::Create("c");
    auto* third = c->AddComponent<Recorder>("C");
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{special, third}));

    // Picks that stay keep their order while others leave around them, and a search that
    // looks again only after deaths and joins finds the joined ones after its survivors
    // (here a pick and a pick's whole object die while two components join).
    GameObject* d = GameObject::Create("d");
    auto* fourth = d->AddComponent<Recorder>("D");
    auto* other = d->AddComponent<Special>("O");
    EXPECT_EQ(engine::FindObjectsOfType<Special>(), (std::vector<Special*>{special, other}));
    host().RunFrame();
    engine::Object::Destroy(special);
    engine::Object::Destroy(c);
    GameObject* e = GameObject::Create("e");
    auto* fifth = e->AddComponent<Recorder>("E");
    host().RunFrames(2);  // freed
    auto* sixth = e->AddComponent<Special>("F");
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{fourth, other, fifth, sixth}));
    EXPECT_EQ(engine::FindObjectsOfType<Special>(), (std::vector<Special*>{other, sixth}));
    engine::Object::Destroy(other);
    host().RunFrames(2);
    EXPECT_EQ(engine::FindObjectsOfType<Special>(), (std::vector<Special*>{sixth}));
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), fourth);

    engine::World::Get().Shutdown();  // every object freed
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr) << "nothing of the world that was shut down";
    EXPECT_TRUE(engine::FindObjectsOfType<Special>().empty());
}

// The update steps keep the components they run between frames: components joining later
// run after the others in creation order, whether or not others left in between, and a
// component destroyed on a live object leaves that object's list while objects that lost
// nothing keep theirs.
TEST_F(Lifecycle, UpdatesFollowComponentsJoiningAndLeavingInCreationOrder) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("A");
    GameObject* z = GameObject::Create("z");  // off until the end: it starts last
    z->SetActive(false);
    z->AddComponent<Recorder>("Z");
    GameObject::Create("b")->AddComponent<Recorder>("B");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Recorder>("C");
    host().RunFrame();
    auto frame = [&] {
        g_calls.clear();
        host().RunFrame();
        return Only(".Update");
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update"}));

    GameObject::Create("d")->AddComponent<Recorder>("D");
    host().RunFrame();  // D starts
    EXPECT_EQ(frame(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "D.Update"})) << "joined only";

    engine::Object::Destroy(ra);  // a component alone
    GameObject::Create("e")->AddComponent<Recorder>("E");
    host().RunFrame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"B.Update", "C.Update", "D.Update", "E.Update"})) << "one left, one joined";
    EXPECT_TRUE(a->alive());
    EXPECT_TRUE(a->components().empty());
    EXPECT_EQ(c->components().size(), 1u) << "an object that lost nothing";

    engine::Object::Destroy(c);  // an object and, in the same frame, a component elsewhere
    GameObject* f = GameObject::Create("f");
    auto* rf = f->AddComponent<Recorder>("F");
    f->AddComponent<Recorder>("G");
    host().RunFrame();
    engine::Object::Destroy(rf);
    host().RunFrame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"B.Update", "D.Update", "E.Update", "G.Update"}));
    EXPECT_EQ(f->components().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 4u);

    // A component that starts late runs in its place by creation, not after the others.
    z->SetActive(true);
    host().RunFrame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"Z.Update", "B.Update", "D.Update", "E.Update", "G.Update"}));
}

namespace {
// Updates only while it has work: it pauses its step when idle, and Wake resumes it.
class Sleeper : public engine::Component {
public:
    explicit Sleeper(std::string tag) : m_tag(std::move(tag)) {}
    void Update() override {
        g_calls.push_back(m_tag + ".Update");
        if (--work <= 0) PauseStep(kUpdateStep);
    }
    void Wake(int frames) {
        work = frames;
        ResumeStep(kUpdateStep);
    }
    int work = 1;

private:
    std::string m_tag;
};

// Wakes its target during its own Update, in the frame it is told to.
class Waker : public engine::Component {
public:
    explicit Waker(std::string tag) : m_tag(std::move(tag)) {}
    void Update() override {
        g_calls.push_back(m_tag + ".Update");
        if (wakeNow) target->Wake(2);
        wakeNow = false;
    }
    Sleeper* target = nullptr;
    bool wakeNow = false;

private:
    std::string m_tag;
};
}  // namespace

// A paused step costs nothing until resumed; resumed during the step by a component that
// comes before it in creation order it still runs in that step, by one after it in the next;
// paused and resumed within one step it stays in its place and runs once a frame.
TEST_F(Lifecycle, APausedStepResumesInItsCreationPlace) {
    struct Case {
        const char* name;
        bool wakerFirst;
        bool busyInWakingFrame;  // the sleeper has one frame of work left when it is woken
        std::vector<std::vector<std::string>> frames;
    };
    const std::vector<Case> cases = {
        {"waker before", true, false, {{"W.Update", "S.Update"}, {"W.Update", "S.Update"}, {"W.Update"}, {"W.Update"}}},
        {"waker after", false, false, {{"W.Update"}, {"S.Update", "W.Update"}, {"S.Update", "W.Update"}, {"W.Update"}}},
        {"waker after, sleeper pausing in the same step",
         false,
         true,
         {{"S.Update", "W.Update"}, {"S.Update", "W.Update"}, {"S.Update", "W.Update"}, {"W.Update"}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* go = GameObject::Create(tc.name);
        Sleeper* s = nullptr;
        Waker* w = nullptr;
        if (tc.wakerFirst) {
            w = go->AddComponent<Waker>("W");
            s = go->AddComponent<Sleeper>("S");
        } else {
            s = go->AddComponent<Sleeper>("S");
            w = go->AddComponent<Waker>("W");
        }
        w->target = s;
        host().RunFrame();  // both start; the sleeper works once and pauses
        if (tc.busyInWakingFrame) s->Wake(1);
        w->wakeNow = true;
        for (const auto& expected : tc.frames) {
            g_calls.clear();
            host().RunFrame();
            EXPECT_EQ(Only(".Update"), expected);
        }
        engine::Object::Destroy(go);
        host().RunFrame();
    }
}
