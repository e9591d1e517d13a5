// Transforms, cameras, input sampling, collider presses and queries, contacts, visibility and
// events.
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>
#include <thread>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(EngineTest, TransformParentingKeepsWorldOrLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setLocalPosition({2, 1, 0});
    parent->transform()->setLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* a = GameObject::Create("a");
    a->transform()->setPosition({3, 1, 5});
    // World (3, 1, 5) less the parent's (2, 1, 0) is (1, 0, 5); turned back by 90 degrees it is
    // (0, -1, 5), and halved in x and y it gives the local (0, -0.5, 5).
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {3, 1, 5});
    ExpectNear(a->transform()->localPosition(), {0, -0.5f, 5});
    GameObject* b = GameObject::Create("b");
    b->transform()->setLocalPosition({1, 0, 0});
    // Here the local values stay and the world place moves: (1, 0, 0) doubled is (2, 0, 0), turned
    // it is (0, 2, 0), and the parent's (2, 1, 0) added gives (2, 3, 0).
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), {1, 0, 0});
    ExpectNear(b->transform()->position(), {2, 3, 0});  // turned 90° and doubled
    // Moving the parent moves the children.
    parent->transform()->setPosition({0, 0, 0});
    ExpectNear(b->transform()->position(), {0, 2, 0});
    EXPECT_NEAR(b->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // Children by index, name and path; sibling order.
    GameObject::Create("leaf", b->transform());
    EXPECT_EQ(parent->transform()->GetChild(1), b->transform());
    EXPECT_EQ(parent->transform()->Find("b/leaf")->name(), "leaf");
    EXPECT_EQ(parent->transform()->Find("b/none"), nullptr);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
    // A cycle is refused.
    parent->transform()->SetParent(b->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

// The world matrix made from scratch: every ancestor's local values, multiplied root first.
engine::Matrix4x4 WorldFromScratch(const engine::Transform* t) {
    const engine::Matrix4x4 local = engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // The parent's matrix stands on the left, so a point passes through the local values first and
    // the root's last.
    return t->parent() ? WorldFromScratch(t->parent()) * local : local;
}

void ExpectSameMatrix(const engine::Matrix4x4& a, const engine::Matrix4x4& b, const char* step) {
    // Compared exactly, without a tolerance: the engine must multiply the same factors in the same
    // order as WorldFromScratch, and a regrouped product may round differently and fail here.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(a.m[i][j], b.m[i][j]) << step << " [" << i << "][" << j << "]";
}

// Kept world matrices never go stale, whichever transforms were read before an ancestor changed
// and in whichever order they are read after.
TEST_F(EngineTest, WorldMatricesFollowEveryAncestorChange) {
    engine::Transform* root = GameObject::Create("root")->transform();
    engine::Transform* mid = GameObject::Create("mid", root)->transform();
    engine::Transform* leaf = GameObject::Create("leaf", mid)->transform();
    engine::Transform* other = GameObject::Create("other")->transform();
    mid->setLocalPosition({1, 2, 0});
    leaf->setLocalPosition({0.5f, 0, 1});
    other->setLocalPosition({-3, 4, 0});
    other->setLocalScale({0.5f, 0.5f, 1});

    // One change to the tree, with the transforms whose matrices are worked out before it and
    // those checked after it. The order of the later reads matters too: reading a child first must
    // give the same result as reading its parents first.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<engine::Transform*> readBefore;  // read (and kept) before the change
        std::vector<engine::Transform*> readAfter;   // checked after it, in this order
    };
    // The steps share one tree and build on one another: leaf changes parents midway and later
    // steps depend on where it then hangs, so inserting or reordering them changes what is tested.
    const std::vector<Step> steps = {
        {"root moves", [&] { root->setLocalPosition({5, -1, 0}); }, {root, mid, leaf}, {root, mid, leaf}},
        {"root moves, the leaf read first", [&] { root->setLocalPosition({2, 2, 0}); }, {leaf}, {leaf, mid}},
        {"root moves with only the middle read", [&] { root->setLocalPosition({0, 7, 0}); }, {mid}, {leaf, mid}},
        {"middle turns", [&] { mid->setLocalRotation(engine::Quaternion::Euler(0, 0, 30)); }, {leaf}, {leaf}},
        {"root scales", [&] { root->setLocalScale({2, 3, 1}); }, {mid, leaf}, {leaf, root, mid}},
        {"root turns and moves twice", [&] {
             root->setLocalRotation(engine::Quaternion::Euler(0, 0, -45));
             root->setLocalPosition({1, 1, 0});
         }, {leaf}, {leaf}},
        {"leaf under another parent, local values kept", [&] { leaf->SetParent(other, false); }, {leaf, other}, {leaf}},
        {"the new parent moves", [&] { other->setLocalPosition({8, 8, 0}); }, {leaf}, {leaf}},
        {"leaf back under the middle, world place kept", [&] { leaf->SetParent(mid, true); }, {leaf, mid}, {leaf}},
        {"the old parent moves", [&] { other->setLocalPosition({0, 0, 0}); }, {leaf}, {leaf}},
        {"leaf detached", [&] { leaf->SetParent(nullptr, true); }, {leaf}, {leaf}},
        {"old ancestors move", [&] { root->setLocalPosition({-4, 0, 0}); }, {leaf, mid}, {leaf, mid}},
    };
    for (const Step& step : steps) {
        // Reads for its effect only: a matrix kept from before the change is what could go stale.
        for (engine::Transform* t : step.readBefore) t->localToWorldMatrix();
        const Vector3 leafWorld = leaf->position();
        step.change();
        for (engine::Transform* t : step.readAfter)
            ExpectSameMatrix(t->localToWorldMatrix(), WorldFromScratch(t), step.what);
        // The kept inverse follows too: a world point comes back to the local values.
        ExpectNear(mid->InverseTransformPoint(WorldFromScratch(mid).MultiplyPoint({1, 2, 3})), {1, 2, 3});
        // The step's text selects this check, so rewording a step can silently switch it off.
        // "world place kept" matches the return under mid, and the detach is named in full.
        if (std::string_view(step.what).find("world place kept") != std::string_view::npos ||
            std::string_view(step.what) == "leaf detached")
            ExpectNear(leaf->position(), leafWorld);
    }
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDeactivates) {
    struct Count : engine::Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* kid = GameObject::Create("kid");
    auto* c = kid->AddComponent<Count>();
    // Joining an inactive parent disables the component, though kid's own switch stays on; only
    // the combined state changes.
    kid->transform()->SetParent(off->transform());
    EXPECT_FALSE(kid->activeInHierarchy());
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_EQ(c->disables, 1);
    off->SetActive(true);
    EXPECT_TRUE(kid->activeInHierarchy());
    // One enable from adding the component and a second when the parent came on.
    EXPECT_EQ(c->enables, 2);
}

TEST_F(EngineTest, QuaternionEulerRoundTripAndZeroIsIdentity) {
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{0, 90, 0}, Vector3{0, 0, 350}}) {
        Vector3 back = engine::Quaternion::Euler(e).eulerAngles();
        Vector3 v{1, 2, 3};
        // One turn can be written as more than one triple of angles, so the rotations are compared
        // by what they do to a vector, not angle by angle.
        ExpectNear(engine::Quaternion::Euler(back) * v, engine::Quaternion::Euler(e) * v, 1e-3f);
    }
    GameObject* go = GameObject::Create("z");
    // Four zeros are no rotation at all; the transform has to treat them as no turn, so a
    // direction comes out unchanged.
    go->transform()->setLocalRotation(engine::Quaternion(0, 0, 0, 0));
    ExpectNear(go->transform()->TransformDirection({1, 0, 0}), {1, 0, 0});
}

TEST_F(EngineTest, OrthographicCameraConvertsScreenAndWorld) {
    GameObject* go = GameObject::Create("cam");
    go->setTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    // Half the view's height in world units. With the aspect 720 / 1280 = 0.5625 the half width is
    // 6.4 * 0.5625 = 3.6.
    cam->setOrthographicSize(6.4f);
    go->transform()->setPosition({1, 2, -10});
    ASSERT_EQ(engine::Camera::main(), cam);
    EXPECT_NEAR(cam->aspect(), 720.0f / 1280.0f, 1e-6f);
    // The screen's top right corner is at half the view to the right and up.
    Vector3 w = cam->ScreenToWorldPoint({720, 1280, 10});
    // The camera stands at z -10 and the point is asked for at depth 10, which lands on z 0.
    ExpectNear(w, {1 + 3.6f, 2 + 6.4f, 0});
    Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
    // A point straight ahead falls on the middle of the 720 by 1280 screen, and z carries its
    // distance from the camera.
    ExpectNear(s, {360, 640, 10});
}

// ---------------------------------------------------------------------------------------

class Presses : public EngineTest {
protected:
    // Counts the press callbacks; a click is a release over the collider that was pressed, so ups
    // can run ahead of clicks.
    struct Button : engine::Component {
        int downs = 0, ups = 0, clicks = 0;
        void OnMouseDown() override { ++downs; }
        void OnMouseUp() override { ++ups; }
        void OnMouseUpAsButton() override { ++clicks; }
    };
    engine::Camera* cam = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("cam");
        go->setTag("MainCamera");
        cam = go->AddComponent<engine::Camera>();
        cam->setOrthographicSize(6.4f);  // 100 pixels a unit
        go->transform()->setPosition({0, 0, -10});
        host().RunFrame();
    }
    Button* MakeBox(const char* name, Vector3 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        go->AddComponent<engine::BoxCollider2D>()->setSize(size);
        return go->AddComponent<Button>();
    }
    // Screen point of a world point.
    Vector2 S(float x, float y) {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
};

TEST_F(Presses, FrontMostColliderGetsThePressAndReleaseGoesToIt) {
    // The camera looks along z from -10, so the smaller z is nearer: front is 9 away and back 11,
    // though back was made first.
    Button* back = MakeBox("back", {0, 0, 1}, {2, 2});
    Button* front = MakeBox("front", {0, 0, -1}, {1, 1});
    engine::Input::QueuePointerDown(S(0.2f, 0.2f));
    host().RunFrame();
    EXPECT_EQ(front->downs, 1);
    EXPECT_EQ(back->downs, 0);
    // Released away from it: an up, but no click.
    engine::Input::QueuePointerUp(S(3, 3));
    host().RunFrame();
    EXPECT_EQ(front->ups, 1);
    EXPECT_EQ(front->clicks, 0);
    // A tap on the part only the back box covers.
    engine::Input::QueueTap(S(0.8f, 0.8f));
    // 0.8 lies outside front's half size of 0.5 and inside back's 1. The second frame leaves room
    // for the release after the press.
    host().RunFrames(2);
    EXPECT_EQ(back->downs, 1);
    EXPECT_EQ(back->clicks, 1);
    // A switched-off collider is passed over.
    front->GetComponent<engine::BoxCollider2D>()->setEnabled(false);
    engine::Input::QueueTap(S(0.1f, 0.1f));
    host().RunFrames(2);
    EXPECT_EQ(front->downs, 1);
    EXPECT_EQ(back->clicks, 2);
}

TEST_F(Presses, TouchZeroFollowsTheMouseWithPhases) {
    engine::Input::QueuePointerDown({100, 100});
    host().RunFrame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    engine::Input::QueuePointerMove({110, 130});
    host().RunFrame();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The delta is measured from the last frame's position: 110 - 100 and 130 - 100.
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, (Vector2{10, 30}));
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    // Still held but with no new position, so the phase turns to Stationary.
    host().RunFrame();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    engine::Input::QueuePointerUp({110, 130});
    host().RunFrame();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    host().RunFrame();
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    // Press and release are queued together, yet they are seen in two successive frames, so a
    // quick key tap is not lost.
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    host().RunFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    host().RunFrame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
}

TEST_F(Presses, PointAndRayQueriesByLayer) {
    // Both boxes cover the same square, so only the layer mask can decide which is found.
    MakeBox("ui", {0, 0, 0}, {1, 1})->gameObject()->setLayer(engine::LayerMask::UI);
    MakeBox("block", {0, 0, 0}, {1, 1})->gameObject()->setLayer(8);
    GameObject* circle = GameObject::Create("circle");
    circle->transform()->setPosition({5, 0, 0});
    circle->AddComponent<engine::CircleCollider2D>()->setRadius(0.5f);
    // A mask has one bit per layer, so layer 8 is 1 << 8 = 256.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, 1 << 8)->gameObject()->name(), "block");
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, engine::LayerMask::GetMask("UI"))->gameObject()->name(), "ui");
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 3}), nullptr);
    // A ray with no direction acts as a point query, and "Blocks" must be the name of layer 8 for
    // the block to be hit.
    auto hit = engine::Physics2D::Raycast({0, 0}, {0, 0}, 20, engine::LayerMask::GetMask("Blocks"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "block");
    auto ray = engine::Physics2D::Raycast({2, 0}, {1, 0}, 10);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.gameObject(), circle);
    // The ray starts at x 2 and meets the circle at 5 - 0.5 = 4.5, hence 2.5.
    EXPECT_NEAR(ray.distance, 2.5f, 1e-4f);
    // A length of 2 ends at x 4, short of the circle's edge at 4.5.
    EXPECT_FALSE(engine::Physics2D::Raycast({2, 0}, {1, 0}, 2.0f));
}

TEST_F(EngineTest, ContactsBeginAndEndAfterFixedTicks) {
    struct Peg : engine::Component {
        int enters = 0, exits = 0;
        engine::Collider2D* last = nullptr;
        void OnTriggerEnter2D(engine::Collider2D* o) override { ++enters; last = o; }
        void OnTriggerExit2D(engine::Collider2D*) override { ++exits; }
    };
    GameObject* a = GameObject::Create("a");
    auto* ca = a->AddComponent<engine::CircleCollider2D>();
    ca->setRadius(0.125f);
    auto* pa = a->AddComponent<Peg>();
    GameObject* b = GameObject::Create("b");
    b->transform()->setPosition({1, 0, 0});
    b->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
    auto* pb = b->AddComponent<Peg>();
    // The centres are 1 apart and the radii add up to 0.325, so nothing touches. Several frames
    // are run because contacts are found in fixed ticks, which need not fall in every frame.
    host().RunFrames(3);
    EXPECT_EQ(pa->enters, 0);
    // Now 0.9 + 0.2 = 1.1 exceeds the distance of 1, and the pair touches without anything having
    // moved.
    ca->setRadius(0.9f);  // the radius changes at run time
    host().RunFrames(3);
    EXPECT_EQ(pa->enters, 1);
    EXPECT_EQ(pb->enters, 1);
    EXPECT_EQ(pb->last, ca);
    b->transform()->setPosition({5, 0, 0});
    host().RunFrames(3);
    EXPECT_EQ(pa->exits, 1);
    EXPECT_EQ(pb->exits, 1);
}

// Several pairs touching at once: a pair is entered once while it holds, and only the pair
// that parts is told so.
TEST_F(EngineTest, OfSeveralHeldContactsOnlyThePairThatPartsEnds) {
    struct Peg : engine::Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
        void OnTriggerExit2D(engine::Collider2D*) override { ++exits; }
    };
    auto peg = [](const char* name, float x, float radius) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition({x, 0, 0});
        go->AddComponent<engine::CircleCollider2D>()->setRadius(radius);
        return go->AddComponent<Peg>();
    };
    Peg* far = peg("far", 9, 0.2f);
    Peg* a = peg("a", 0, 0.5f);
    Peg* b = peg("b", 0.6f, 0.2f);
    Peg* c = peg("c", -0.6f, 0.2f);
    host().RunFrames(6);
    // a touches b and c, since 0.6 is less than 0.5 + 0.2; b and c are 1.2 apart with radii adding
    // up to 0.4, so they have no contact with one another.
    EXPECT_EQ(a->enters, 2);
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(c->enters, 1) << "held pairs are not entered again";
    // Parts b from a alone; 3 is beyond 0.7, and c keeps touching a.
    b->transform()->setPosition({3, 0, 0});
    host().RunFrames(6);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->exits, 1);
    EXPECT_EQ(c->exits, 0);
    EXPECT_EQ(c->enters, 1);
    b->transform()->setPosition({0.6f, 0, 0});
    host().RunFrames(3);
    EXPECT_EQ(a->enters, 3) << "a pair that parted is entered anew";
    EXPECT_EQ(far->enters + far->exits, 0);
}

TEST_F(EngineTest, VisibilityFollowsCamerasAndEnabledState) {
    struct Watch : engine::Component {
        int visible = 0, invisible = 0;
        void OnBecameVisible() override { ++visible; }
        void OnBecameInvisible() override { ++invisible; }
    };
    GameObject* camGo = GameObject::Create("cam");
    // The view reaches 5 up and 5 down and less to the sides, so x 100 is well out of sight and
    // the origin is in it.
    camGo->AddComponent<engine::Camera>()->setOrthographicSize(5);
    GameObject* go = GameObject::Create("thing");
    auto* r = go->AddComponent<engine::Renderer>();
    auto* w = go->AddComponent<Watch>();
    host().RunFrame();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(w->visible, 1);
    go->transform()->setPosition({100, 0, 0});
    host().RunFrame();
    EXPECT_EQ(w->invisible, 1);
    go->transform()->setPosition({0, 0, 0});
    host().RunFrame();
    r->setEnabled(false);
    host().RunFrame();
    // Seen on the first frame and on coming back; lost on leaving the view and on being switched
    // off, which counts as becoming invisible.
    EXPECT_EQ(w->visible, 2);
    EXPECT_EQ(w->invisible, 2);
}

// Only objects with a listener have their renderers' visibility worked out every frame; the
// others answer when asked, and a listener added late hears only the changes after it came.
TEST_F(EngineTest, VisibilityOfObjectsWithoutAListenerIsWorkedOutWhenAskedAndALateListenerHearsOnlyChanges) {
    struct Watch : engine::Component {
        int visible = 0, invisible = 0;
        void OnBecameVisible() override { ++visible; }
        void OnBecameInvisible() override { ++invisible; }
    };
    struct DerivedWatch : Watch {};  // hears through its base
    GameObject* camGo = GameObject::Create("cam");
    camGo->AddComponent<engine::Camera>()->setOrthographicSize(5);
    GameObject* go = GameObject::Create("thing");
    auto* r = go->AddComponent<engine::Renderer>();
    EXPECT_FALSE(r->isVisible()) << "not through a pass yet";
    host().RunFrames(2);
    EXPECT_FALSE(go->hearsVisibility());
    EXPECT_TRUE(r->isVisible());
    go->transform()->setPosition({100, 0, 0});
    // No frame has run since the move, so the answer is worked out by the question itself.
    EXPECT_FALSE(r->isVisible());
    go->transform()->setPosition({0, 0, 0});
    host().RunFrame();

    auto* w = go->AddComponent<DerivedWatch>();
    EXPECT_TRUE(go->hearsVisibility());
    EXPECT_TRUE(r->isVisible());
    host().RunFrames(2);
    EXPECT_EQ(w->visible, 0) << "it was visible before the listener came: no change";
    go->transform()->setPosition({100, 0, 0});
    host().RunFrame();
    EXPECT_EQ(w->invisible, 1);
    EXPECT_FALSE(r->isVisible());
}

TEST(EventTest, RaiseUsesTheListAsItWasAndRemovalDropsTheLastCopy) {
    engine::Event<int> ev;
    std::vector<std::string> log;
    // Only the address matters: it marks the handlers that belong together for RemoveKey.
    int key = 0;
    // Declared ahead of the first handler, which captures it by reference; the real token is
    // stored before the first Invoke reads it.
    engine::Event<int>::Token second = 0;
    ev.Add(&key, [&](int v) {
        log.push_back("a" + std::to_string(v));
        ev.Remove(second);                                   // removal counts from the next raise
        ev.Add([&](int) { log.push_back("late"); });         // so does an add
    });
    second = ev.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    ev.Add(&key, [&](int v) { log.push_back("a2-" + std::to_string(v)); });
    ev.Invoke(1);
    // b still runs although a removed it just before, and late is absent although it was added,
    // because the raise works on the list as it stood at its start.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2-1"}));
    log.clear();
    ev.RemoveKey(&key);  // drops the copy added last
    ev.Clear();
    ev.Invoke(2);
    EXPECT_TRUE(log.empty());
    engine::Event<> thrower;
    int after = 0;
    thrower.Add([] { throw std::runtime_error("handler"); });
    thrower.Add([&] { ++after; });
    // The exception passes through Invoke to the caller, and the handler added after the throwing
    // one is not reached.
    EXPECT_THROW(thrower.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0) << "a handler's exception ends the raise";
}

}  // namespace
