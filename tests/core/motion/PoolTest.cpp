// Object pools: hand-out order and counts, recycling, startup pools, templates' active state.
#include <string>
#include <vector>

#include "core/pool/GenericObjectPool.h"
#include "core/pool/GenericObjectPoolExtensions.h"
#include "core/pool/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Template;
using engine::Vector3;
using tamrik::GenericObjectPool;
using tamrik::GenericObjectPoolExtensions;
using tamrik::ObjectPool;
using Mode = tamrik::GenericObjectPool::StartupPoolMode;

namespace {

// Counts how often its object is switched on, which shows whether a spawn really enabled a copy
// and did so just once.
class Marker : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
    }
    // The factory builds the object that stands for the template. The scale of 0.5 differs from
    // the default, so a test can tell whether a copy keeps the template's scale when it is placed
    // under a scaled parent.
    Template coin{"Coin", [] {
                      auto* go = GameObject::Create("Coin");
                      go->AddComponent<Marker>();
                      go->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
                      return go;
                  }};
    // A second template, without a Marker, for the cases that need no pool or an inactive
    // template.
    Template label{"Label", [] { return GameObject::Create("Label"); }};
};

TEST_F(PoolTest, ThreeWaitingCopiesThenAFreshOneAndAllFourComeBack) {
    GenericObjectPool::CreatePool(&coin, 3);
    const std::vector<GameObject*> made = GenericObjectPool::GetPooled(&coin);
    ASSERT_EQ(made.size(), 3u);
    for (GameObject* c : made) {
        EXPECT_FALSE(c->activeSelf());
        // Waiting copies hang under the pool's own object, so they go when that object goes.
        EXPECT_EQ(c->transform()->parent(), GenericObjectPool::instance()->transform());
        EXPECT_EQ(c->name(), "Coin(Clone)");
    }
    std::vector<GameObject*> out;
    // One spawn more than the pool holds: the first three use up the waiting copies and the fourth
    // has to make a new one.
    for (int i = 0; i < 4; ++i) out.push_back(GenericObjectPool::Spawn(&coin));
    EXPECT_EQ(std::vector<GameObject*>(out.begin(), out.begin() + 3), made);  // first in, first out
    // The fourth copy was not among those made in advance, yet it is recorded as spawned like the
    // rest.
    EXPECT_EQ(std::find(made.begin(), made.end(), out[3]), made.end());
    for (GameObject* c : out) {
        EXPECT_TRUE(c->activeSelf());
        EXPECT_TRUE(GenericObjectPool::IsSpawned(c));
    }
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 0);
    EXPECT_EQ(GenericObjectPool::CountSpawned(&coin), 4);

    // The pool grows by what it had to make: it started with 3 copies and now keeps 4, since the
    // extra one is taken back instead of destroyed.
    GenericObjectPool::RecycleAll(&coin);
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 4);
    EXPECT_EQ(GenericObjectPool::CountSpawned(&coin), 0);
    EXPECT_EQ(GenericObjectPool::CountAllPooled(), 4);
    for (GameObject* c : out) EXPECT_FALSE(c->activeSelf());
}

TEST_F(PoolTest, ACopyOfATemplateWithoutAPoolIsNotRecordedAndRecyclingDestroysIt) {
    // No pool was created for label, so Spawn still returns a copy but keeps no record of it.
    GameObject* loose = GenericObjectPool::Spawn(&label);
    EXPECT_FALSE(GenericObjectPool::IsSpawned(loose));
    // The Ref is taken while the object is alive, because it is what tells afterwards that the
    // object was destroyed; the raw pointer would not show it.
    engine::Ref<GameObject> ref(loose);
    GenericObjectPool::Recycle(loose);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GenericObjectPool::CountPooled(&label), 0);

    // A copy already taken back counts as not handed out: a second recycle destroys it.
    GenericObjectPool::CreatePool(&coin, 0);
    // The pool is empty, so this copy is made fresh. The first Recycle puts it in the queue, and
    // the second finds it no longer recorded as spawned.
    GameObject* c = GenericObjectPool::Spawn(&coin);
    GenericObjectPool::Recycle(c);
    engine::Ref<GameObject> cref(c);
    GenericObjectPool::Recycle(c);
    EXPECT_FALSE(cref);
    // The destroyed copy was still waiting in the pool, and the count must not include it: 1
    // waiting copy becomes 0.
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 0);
}

TEST_F(PoolTest, SpawningTakesTheCopyRecycledEarliest) {
    GenericObjectPool::CreatePool(&coin, 0);
    GameObject* a = GenericObjectPool::Spawn(&coin);
    GameObject* b = GenericObjectPool::Spawn(&coin);
    GameObject* c = GenericObjectPool::Spawn(&coin);
    // The recycling order b, c, a differs from the spawning order a, b, c on purpose, so the
    // checks can tell a queue ordered by return from one ordered by creation.
    GenericObjectPool::Recycle(b);
    GenericObjectPool::Recycle(c);
    GenericObjectPool::Recycle(a);
    EXPECT_EQ(GenericObjectPool::GetPooled(&coin), (std::vector<GameObject*>{b, c, a}));
    EXPECT_EQ(GenericObjectPool::Spawn(&coin), b);
    EXPECT_EQ(GenericObjectPool::Spawn(&coin), c);
}

TEST_F(PoolTest, ACopyDestroyedWhileWaitingIsNeverHandedOut) {
    GenericObjectPool::CreatePool(&coin, 2);
    std::vector<GameObject*> waiting = GenericObjectPool::GetPooled(&coin);
    // Destroyed behind the pool's back: the pool gets no call, so it has to notice dead entries
    // itself when it counts or hands out.
    engine::Object::Destroy(waiting[0]);
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 1);
    EXPECT_EQ(GenericObjectPool::Spawn(&coin), waiting[1]);
    engine::Object::Destroy(waiting[1]);  // handed out, then destroyed by someone else
    // Both original copies are dead by now, so the pool has to make a new one.
    GameObject* fresh = GenericObjectPool::Spawn(&coin);
    EXPECT_NE(fresh, waiting[0]);
    EXPECT_TRUE(fresh->alive());
    // Two copies were handed out, but the one destroyed since is not counted.
    EXPECT_EQ(GenericObjectPool::CountSpawned(&coin), 1);
    // Recycling everything must cope with the dead record: only the living copy goes back.
    GenericObjectPool::RecycleAll();
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 1);
}

TEST_F(PoolTest, ASecondCreatePoolLeavesTheFirstAsItWas) {
    GenericObjectPool::CreatePool(&coin, 2);
    const auto before = GenericObjectPool::GetPooled(&coin);
    int created = 0;
    // The second call neither tops the pool up from 2 to 5 nor runs its callback, so the size
    // given first is the one that holds.
    GenericObjectPool::CreatePool(&coin, 5, [&](GameObject*) { ++created; });
    EXPECT_EQ(created, 0);
    EXPECT_EQ(GenericObjectPool::GetPooled(&coin), before);
    GenericObjectPool::CreatePool(nullptr, 3);  // no template: nothing
    EXPECT_EQ(GenericObjectPool::CountAllPooled(), 2);
}

TEST_F(PoolTest, CreatePoolCallsBackForEachNewCopy) {
    std::vector<GameObject*> seen;
    // The callback runs when the copy is already inactive, and in the same order in which the
    // copies are later handed out.
    GenericObjectPoolExtensions::CreatePool(&coin, 3, [&](GameObject* c) {
        EXPECT_FALSE(c->activeSelf());
        seen.push_back(c);
    });
    EXPECT_EQ(seen, GenericObjectPool::GetPooled(&coin));
}

TEST_F(PoolTest, GetSpawnedAppendsOrStartsAfresh) {
    GenericObjectPool::CreatePool(&coin, 0);
    GameObject* a = GenericObjectPool::Spawn(&coin);
    GameObject* b = GenericObjectPool::Spawn(&coin);
    GameObject* other = GameObject::Create("already there");
    // The list starts with an object that no pool knows, so the two calls can be told apart:
    // appending keeps it in front, starting afresh drops it.
    std::vector<GameObject*> list{other};
    GenericObjectPool::GetSpawned(&coin, list, true);
    EXPECT_EQ(list, (std::vector<GameObject*>{other, a, b}));
    GenericObjectPool::GetSpawned(&coin, list, false);
    EXPECT_EQ(list, (std::vector<GameObject*>{a, b}));
    std::vector<Marker*> markers;
    // The typed form gives the component of each spawned copy in the same order as the list of
    // objects.
    GenericObjectPool::GetSpawned<Marker>(&coin, markers, false);
    EXPECT_EQ(markers, (std::vector<Marker*>{a->GetComponent<Marker>(), b->GetComponent<Marker>()}));
}

// Copies start as active as their template; reused copies are switched on.
TEST_F(PoolTest, TemplatesKeepTheirActiveStateAndCopiesFollowIt) {
    GenericObjectPool::CreatePool(&coin, 1);
    EXPECT_TRUE(coin.activeSelf());
    // Switched off before the pool is made. CreatePool must leave it off, just as it left coin on,
    // although the waiting copies of both are inactive.
    label.SetActive(false);
    GenericObjectPool::CreatePool(&label, 1);
    EXPECT_FALSE(label.activeSelf());

    // This takes the waiting copy, and reuse always switches it on, whatever the template's state.
    GameObject* reused = GenericObjectPool::Spawn(&label);
    EXPECT_TRUE(reused->activeSelf());
    // The pool is empty now, so the new copy takes over the template's inactive state. A caller
    // who needs it active has to switch it on.
    GameObject* fresh = GenericObjectPool::Spawn(&label);  // made from the inactive template
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_TRUE(GenericObjectPool::IsSpawned(fresh));
    // The first spawn only uses up the one waiting copy. The second, which is the one checked, is
    // made fresh from the active template.
    GameObject* freshCoin = GenericObjectPool::Spawn(&coin);
    freshCoin = GenericObjectPool::Spawn(&coin);
    EXPECT_TRUE(freshCoin->activeSelf());
}

TEST_F(PoolTest, SpawnPlacesTheCopyUnderItsParentAtTheLocalPlace) {
    GenericObjectPool::CreatePool(&coin, 1);
    auto* parent = GameObject::Create("panel")->transform();
    // An offset and scaled parent separates local from world placement: local (1, 2, 0) under it
    // is world (12, 4, 0), so a spawn that set world values would fail the checks below.
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 2});
    const Quaternion turn = Quaternion::AngleAxis(45, {0, 0, 1});
    GameObject* c = GenericObjectPoolExtensions::Spawn(&coin, parent, Vector3{1, 2, 0}, turn);
    EXPECT_EQ(c->transform()->parent(), parent);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(c->transform()->localRotation(), turn);
    EXPECT_EQ(c->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));  // the template's own
    // Making the waiting copy did not enable it. The single call comes from the spawn.
    EXPECT_EQ(c->GetComponent<Marker>()->enables, 1);

    GenericObjectPool::Recycle(c);
    // The same copy is used again without a parent or a rotation. Both must be reset, or it would
    // still hang under the panel, turned by 45 degrees.
    Marker* again = GenericObjectPool::Spawn<Marker>(&coin, Vector3{3, 0, 0});
    EXPECT_EQ(again->gameObject(), c);
    EXPECT_EQ(c->transform()->parent(), nullptr);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(c->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(again->enables, 2);
}

TEST_F(PoolTest, ThePoolIsFoundOrMadeOncePerScene) {
    // The next scene holds no pool, so instance() has to make a new one there.
    engine::SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); });
    GenericObjectPool* first = GenericObjectPool::instance();
    // The id is copied out now because the first pool does not outlive its scene. Comparing ids
    // also avoids relying on an address that could be used again.
    const int firstId = first->GetInstanceID();
    EXPECT_EQ(first->gameObject()->name(), "GenericObjectPool");
    EXPECT_EQ(GenericObjectPool::instance(), first);
    GenericObjectPool::CreatePool(&coin, 2);
    engine::SceneManager::LoadScene("Next");
    // The scene change needs this frame to take effect before the pool is looked up again.
    host().RunFrame();
    GenericObjectPool* second = GenericObjectPool::instance();
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 0);  // the old copies went with the old scene

    // The newly added pool replaces the one made on demand, although that one is still there.
    auto* placed = GameObject::Create("PlacedPool")->AddComponent<GenericObjectPool>();
    EXPECT_EQ(GenericObjectPool::instance(), placed);  // a pool that wakes becomes the pool
}

// Runs the same steps once for each startup mode, on top of the pool fixture and its templates.
class StartupPools : public PoolTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(StartupPools, AreMadeOnceWhenTheirModeSays) {
    const Mode mode = GetParam();
    GenericObjectPool* pool = nullptr;
    {
        // The braces matter: leaving them ends the hold and lets the pool wake, so afterWake below
        // is read after waking but before any frame has run.
        engine::World::Hold hold;  // set the fields before the pool wakes, as a scene would
        pool = GameObject::Create("Pools")->AddComponent<GenericObjectPool>();
        pool->startupPoolMode = mode;
        pool->startupPools = {{&coin, 2}, {&label, 1}};
    }
    const int afterWake = GenericObjectPool::CountAllPooled();
    host().RunFrame();
    const int afterFirstFrame = GenericObjectPool::CountAllPooled();
    GenericObjectPool::CreateStartupPools();
    const int afterCall = GenericObjectPool::CountAllPooled();
    // A repeated call must add nothing, in any mode. The total stays 2 coins + 1 label = 3.
    GenericObjectPool::CreateStartupPools();
    EXPECT_EQ(GenericObjectPool::CountAllPooled(), 3);
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 2);
    EXPECT_EQ(afterCall, 3);
    // The modes differ only in when the total first reaches 3: at waking, by the end of the first
    // frame, or not before the explicit call.
    switch (mode) {
        case Mode::OnCreate: EXPECT_EQ(afterWake, 3); break;
        case Mode::OnFirstEnable: EXPECT_EQ(afterWake, 0); EXPECT_EQ(afterFirstFrame, 3); break;
        case Mode::CallManually: EXPECT_EQ(afterFirstFrame, 0); break;
    }
    EXPECT_EQ(GenericObjectPool::instance(), pool);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartupPools, ::testing::Values(Mode::OnCreate, Mode::OnFirstEnable, Mode::CallManually));

TEST_F(PoolTest, ADelayedRecycleWaitsItsDelayAndCallsBackFirst) {
    host().SetFrameSeconds(0.25);
    GenericObjectPool::CreatePool(&coin, 0);
    GameObject* c = GenericObjectPool::Spawn(&coin);
    bool calledWhileOut = false;
    // The callback notes whether the copy is still active, which proves that it runs before the
    // copy is switched off and returned.
    GenericObjectPoolExtensions::Recycle(c, 0.5f, [&](GameObject* g) { calledWhileOut = g->activeSelf(); });
    // With frames of 0.25 s, the first frame starts the task and the 0.5 s delay takes two more,
    // so the copy is still out after two frames and is recycled in the third.
    host().RunFrames(2);  // the task's first step comes a frame late, then 0.5 s
    EXPECT_TRUE(c->activeSelf());
    host().RunFrame();
    EXPECT_TRUE(calledWhileOut);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(GenericObjectPool::CountPooled(&coin), 1);
}

TEST_F(PoolTest, TheToolPoolTakesBackItsCopiesAndDestroysStrangers) {
    // ObjectPool keeps its own queue, apart from GenericObjectPool, so the same template can have
    // a pool in each.
    ObjectPool::CreatePool(&coin, 1);
    GameObject* c = tamrik::ObjectPoolExtensions::Spawn(&coin, Vector3{1, 1, 0});
    EXPECT_EQ(ObjectPool::CountPooled(&coin), 0);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{1, 1, 0}));
    tamrik::ObjectPoolExtensions::Recycle(c);
    EXPECT_EQ(ObjectPool::CountPooled(&coin), 1);
    EXPECT_FALSE(c->activeSelf());

    GameObject* stranger = GameObject::Create("stranger");
    engine::Ref<GameObject> ref(stranger);
    // The pool did not hand this object out, so it destroys it instead of storing it.
    ObjectPool::Recycle(stranger);
    EXPECT_FALSE(ref);
    ObjectPool::Recycle(stranger);  // already destroyed: nothing
    ObjectPool::Recycle(nullptr);
    EXPECT_EQ(ObjectPool::instance()->gameObject()->name(), "ObjectPool");
    EXPECT_EQ(GenericObjectPool::CountAllPooled(), 0);  // a pool of its own
}

}  // namespace
