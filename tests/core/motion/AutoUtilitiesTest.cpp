// Auto's curved flights, shakes, waits, looping values, delayed actions, child search and
// touch correction.
#include <cmath>
#include <string>

#include "core/motion/Auto.h"
#include "core/pool/GenericObjectPool.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;
using tamrik::Auto;
using tamrik::Ease;
using tamrik::EaseType;

namespace {

class AutoUtilitiesTest : public testing_support::EngineTest {
protected:
    // No frame is run here, so game time is still 0 when a test begins. The looping values depend
    // on that; tests that step motions by hand run a first frame themselves to get a delta of 0.25
    // s.
    void SetUp() override {
        EngineTest::SetUp();
        host().SetFrameSeconds(0.25);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    bool Step(Routine& r) {
        host().RunFrame();
        return r.MoveNext();
    }
    // Sets the world position. These objects have no parent, so tests may read it back as the
    // local position too.
    engine::Transform* Make(const std::string& name, Vector3 position = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->setPosition(position);
        return go->transform();
    }
};

TEST_F(AutoUtilitiesTest, WaitAndAZeroShakeEndAtTheirFirstStep) {
    host().RunFrame();
    // A wait of zero finds no time left at once and does not cost a frame.
    Routine wait = Auto::Wait(0.0f);
    EXPECT_FALSE(wait.MoveNext());
    auto* t = Make("still", {1, 2, 0});
    // A shake of zero length must end before it writes any offset, so the object does not jump for
    // a frame.
    Routine shake = Auto::Shake(t, 0.2f, 0.0f);
    EXPECT_FALSE(shake.MoveNext());
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(AutoUtilitiesTest, WaitCountsDownAFrameAtATime) {
    host().RunFrame();
    Routine wait = Auto::Wait(0.6f);
    // Starts at 1 because the first MoveNext on the next line already counts as a step.
    int steps = 1;
    bool more = wait.MoveNext();
    while (more) {
        more = Step(wait);
        ++steps;
    }
    EXPECT_EQ(steps, 4);  // 0.6 → 0.35 → 0.1 → -0.15, then the step that finds no time left
}

TEST_F(AutoUtilitiesTest, WaitUntilEndsAtTheFirstStepThePredicateHolds) {
    bool ready = true;
    // The lambda captures the flag by reference, so flipping it later changes what the waiting
    // routine sees. The predicate is asked at the first step already, so a condition that holds
    // costs no frame.
    Routine already = Auto::WaitUntil([&] { return ready; });
    EXPECT_FALSE(already.MoveNext());
    ready = false;
    Routine later = Auto::WaitUntil([&] { return ready; });
    EXPECT_TRUE(later.MoveNext());
    EXPECT_TRUE(later.MoveNext());
    ready = true;
    EXPECT_FALSE(later.MoveNext());
}

TEST_F(AutoUtilitiesTest, AShakeStaysWithinItsAmountAndEndsExactlyAtItsStart) {
    // At a sixtieth of a second, 0.3 s gives about 18 steps, enough to see the shake move
    // repeatedly.
    host().SetFrameSeconds(1.0 / 60.0);
    host().RunFrame();
    auto* t = Make("camera", {0.5f, -1.0f, -10.0f});
    const Vector3 start = t->localPosition();
    // The amount is given per axis. With 0 for z the camera must keep its depth of exactly -10,
    // which is why d.z is compared without a margin.
    Routine r = Auto::Shake(t, Vector3{0.3f, 0.1f, 0.0f}, 0.3f);
    int moved = 0;
    bool more = r.MoveNext();
    while (more) {
        const Vector3 d = t->localPosition() - start;
        // The margin covers the rounding from adding the offset to the start and subtracting it
        // again.
        EXPECT_LE(std::fabs(d.x), 0.3f + 1e-6f);
        EXPECT_LE(std::fabs(d.y), 0.1f + 1e-6f);
        EXPECT_EQ(d.z, 0.0f);
        // Counts the steps that really moved in x. Without it, a shake that did nothing would pass
        // all the limits above; asking for more than 10 leaves room for an offset that happens to
        // be zero.
        moved += d.x != 0.0f ? 1 : 0;
        more = Step(r);
    }
    EXPECT_GT(moved, 10);
    // The last step puts back the saved start itself, so offsets do not add up over repeated
    // shakes.
    EXPECT_EQ(t->localPosition(), start);
}

TEST_F(AutoUtilitiesTest, CurveToGlobalEndsOnItsTargetWithoutTurning) {
    host().RunFrame();
    auto* t = Make("coin", {0, 0, 0});
    const Vector3 control{0, 3, 0}, target{2, 1, 0};
    Routine r = Auto::CurveToGlobal(t, control, target, 1.0f, EaseType::SineIn);
    ASSERT_TRUE(r.MoveNext());
    ASSERT_TRUE(Step(r));  // e = SineIn(0.5)
    const float e = Ease::SineIn(0.5f), u = 1.0f - e;
    // This is the quadratic curve u*u*p0 + 2*u*e*control + e*e*target. The flight starts at the
    // origin, so the first term drops out.
    EXPECT_NEAR(t->position().x, 2 * u * e * control.x + e * e * target.x, 1e-5f);
    EXPECT_NEAR(t->position().y, 2 * u * e * control.y + e * e * target.y, 1e-5f);
    while (Step(r)) EXPECT_EQ(t->rotation(), Quaternion::identity());
    EXPECT_EQ(t->position(), target);
    EXPECT_EQ(t->rotation(), Quaternion::identity());
}

TEST_F(AutoUtilitiesTest, ALookAtFlightTurnsItsRightAxisByTheAngleOffItsHeading) {
    host().RunFrame();
    for (float angle : {0.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        auto* t = Make("arrow", {0, 1, 0});
        // A straight flight to the right: the control point sits on the line.
        Routine r = Auto::CurveToGlobalLookAt(t, {2, 1, 0}, {4, 1, 0}, 1.0f, Ease::Linear, angle);
        bool more = r.MoveNext();
        while (more) {
            // The line runs along +x, so the heading is 0 degrees and the right axis shows the
            // extra angle alone: (1, 0) for 0 and (0, 1) for 90.
            const Vector3 right = t->right();
            EXPECT_NEAR(right.x, std::cos(angle * engine::Mathf::Deg2Rad), 1e-5f);
            EXPECT_NEAR(right.y, std::sin(angle * engine::Mathf::Deg2Rad), 1e-5f);
            more = Step(r);
        }
        // The turning must not disturb the landing: the last write is the exact target for either
        // angle.
        EXPECT_EQ(t->position(), (Vector3{4, 1, 0}));
    }
}

TEST_F(AutoUtilitiesTest, Bezier4GlobalFollowsTheCubicAndLandsOnP3) {
    host().RunFrame();
    auto* t = Make("gift", {0, 0, 0});
    const Vector3 p1{0, 2, 0}, p2{2, 2, 0}, p3{2, 0, 0};
    Routine r = Auto::Bezier4Global(t, p1, p2, p3, 0.5f, EaseType::Linear);
    ASSERT_TRUE(r.MoveNext());  // e = 0.5
    // At e = 0.5 the cubic weights are 3 * 0.125 for each control point and 0.125 for p3; the
    // start is the origin and adds nothing. That gives x = 0.75 + 0.25 = 1 and y = 0.75 + 0.75 =
    // 1.5.
    EXPECT_NEAR(t->position().x, 3 * 0.125f * p1.x + 3 * 0.125f * p2.x + 0.125f * p3.x, 1e-5f);
    EXPECT_NEAR(t->position().y, 3 * 0.125f * p1.y + 3 * 0.125f * p2.y + 0.125f * p3.y, 1e-5f);
    while (Step(r)) {
    }
    EXPECT_EQ(t->position(), p3);
}

TEST_F(AutoUtilitiesTest, CurveFromStartsAtTheFromPointAndFliesBack) {
    host().RunFrame();
    auto* t = Make("label", {1, 1, 0});
    // As with MoveFrom, the call itself places the object at the from point, and the position it
    // had before, (1, 1, 0), becomes the end of the flight.
    Routine r = Auto::CurveFrom(t, {0, 5, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_EQ(t->localPosition(), (Vector3{-3, 0, 0}));
    while (r.MoveNext()) host().RunFrame();
    EXPECT_EQ(t->localPosition(), (Vector3{1, 1, 0}));
}

struct LoopCase {
    const char* what;
    // Selects Auto::Wave when true and Auto::Loop otherwise; both take the same arguments.
    bool wave;
    // The time has to be a multiple of 0.25, since the test reaches it in whole frames. The offset
    // is a share of the duration, not seconds.
    float time, duration, from, to, offset, expected;
};

class LoopAndWave : public AutoUtilitiesTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopAndWave, FollowTheGameTime) {
    const LoopCase c = GetParam();
    // Time 1.75 takes 7 frames and 3.0 takes 12.
    host().RunFrames(static_cast<int>(c.time / 0.25f));
    // Stops the case here if the clock did not land on the wanted time, so that a wrong time is
    // not taken for a wrong value.
    ASSERT_FLOAT_EQ(engine::Time::time(), c.time);
    const float v = c.wave ? Auto::Wave(c.duration, c.from, c.to, c.offset) : Auto::Loop(c.duration, c.from, c.to, c.offset);
    EXPECT_NEAR(v, c.expected, 1e-4f) << c.what;
}

// Loop uses the fraction of time / duration + offset: 3 / 2 leaves 0.5 and gives 5, and an offset
// of 0.25 makes that 0.75 and 7.5. Wave swings around the middle of the range: 5 at time 0, 10 a
// quarter period later and 0 after three quarters. Its offset of 0.25 therefore starts it at 10.
INSTANTIATE_TEST_SUITE_P(Values, LoopAndWave,
                         ::testing::Values(LoopCase{"Loop(2, 0, 10) at 3", false, 3.0f, 2, 0, 10, 0, 5.0f},
                                           LoopCase{"Loop(2, 0, 10, 0.25) at 3", false, 3.0f, 2, 0, 10, 0.25f, 7.5f},
                                           LoopCase{"Loop(2, 10, 0) at 3", false, 3.0f, 2, 10, 0, 0, 5.0f},
                                           LoopCase{"Loop(2, 4, 4)", false, 3.0f, 2, 4, 4, 0, 4.0f},
                                           LoopCase{"Loop(2, 0, 10) at 1.75", false, 1.75f, 2, 0, 10, 0, 8.75f},
                                           LoopCase{"Wave(2, 0, 10) at 0", true, 0.0f, 2, 0, 10, 0, 5.0f},
                                           LoopCase{"Wave(2, 0, 10) at 0.5", true, 0.5f, 2, 0, 10, 0, 10.0f},
                                           LoopCase{"Wave(2, 0, 10) at 1.5", true, 1.5f, 2, 0, 10, 0, 0.0f},
                                           LoopCase{"Wave(2, 0, 10, 0.25) at 0", true, 0.0f, 2, 0, 10, 0.25f, 10.0f}));

TEST_F(AutoUtilitiesTest, VectorAndRotationLoopsBlendByTheSameShare) {
    host().RunFrames(6);  // game time 1.5
    // The share is 1.5 / 2 = 0.75, so x is 4 * 0.75 = 3 and y is 8 * 0.75 = 6.
    const Vector3 v = Auto::Loop(2.0f, Vector3{0, 0, 0}, Vector3{4, 8, 0});
    EXPECT_NEAR(v.x, 3.0f, 1e-5f);
    EXPECT_NEAR(v.y, 6.0f, 1e-5f);
    const Vector3 w = Auto::Wave(2.0f, Vector3{0, 0, 0}, Vector3{4, 0, 0});  // sin(1.5 π) → 0
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    const Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, {0, 0, 1});
    const Quaternion q = Auto::Loop(2.0f, a, b);
    // The rotation uses the same share of 0.75 and a plain Lerp between the two ends.
    EXPECT_EQ(q, Quaternion::Lerp(a, b, 0.75f));
}

TEST_F(AutoUtilitiesTest, DeactivateSelfActsAtTheNextFrameNotDuringTheCall) {
    auto* go = GameObject::Create("toast");
    // Even a delay of 0 leaves the object active until the next frame, so the caller can go on
    // using it after the call.
    Auto::DeactivateSelf(go, 0.0f);
    EXPECT_TRUE(go->activeSelf());
    host().RunFrame();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(AutoUtilitiesTest, DestroySelfWaitsItsDelayAndSkipsAnObjectAlreadyGone) {
    auto* go = GameObject::Create("effect");
    // The reference turns false once the object is gone, so it can be asked afterwards where the
    // raw pointer could not.
    engine::Ref<GameObject> ref(go);
    Auto::DestroySelf(go, 1.0f);
    host().RunFrames(4);  // 1.0 s: the wait began a frame late, so not yet
    EXPECT_TRUE(ref);
    host().RunFrame();
    EXPECT_FALSE(ref);

    auto* other = GameObject::Create("other");
    Auto::DeactivateSelf(other, 0.5f);
    // The object disappears while its delay is still running. The pending action has to notice
    // this when its time comes, and the log must hold no exception.
    engine::Object::Destroy(other);
    host().RunFrames(4);  // nothing left to deactivate: no error
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
}

TEST_F(AutoUtilitiesTest, RecycleSelfReturnsThePooledCopy) {
    engine::Template tmpl("Spark", [] { return GameObject::Create("Spark"); });
    // The pool starts with one copy, which Spawn hands out, so the count of 1 at the end shows
    // that this copy went back.
    tamrik::GenericObjectPool::CreatePool(&tmpl, 1);
    GameObject* copy = tamrik::GenericObjectPool::Spawn(&tmpl);
    Auto::RecycleSelf(copy, 0.5f);
    // The delay of 0.5 s is two frames, but the wait begins a frame late, so the copy is still
    // active here and goes back only in the third.
    host().RunFrames(2);
    EXPECT_TRUE(copy->activeSelf());
    host().RunFrame();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(tamrik::GenericObjectPool::CountPooled(&tmpl), 1);
}

TEST_F(AutoUtilitiesTest, LeavingTheSceneDropsAPendingRecycle) {
    engine::SceneManager::RegisterScene("Elsewhere", [] { GameObject::Create("elsewhere"); });
    engine::Template tmpl("Spark", [] { return GameObject::Create("Spark"); });
    tamrik::GenericObjectPool::CreatePool(&tmpl, 1);
    GameObject* copy = tamrik::GenericObjectPool::Spawn(&tmpl);
    engine::Object::DontDestroyOnLoad(copy);  // the copy outlives the scene; the task does not
    Auto::RecycleSelf(copy, 1.0f);
    host().RunFrame();
    engine::SceneManager::LoadScene("Elsewhere");
    // Eight frames are 2 s, twice the delay, so a recycle that had survived the scene change would
    // have switched the copy off by now.
    host().RunFrames(8);
    EXPECT_TRUE(copy->alive());
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(AutoUtilitiesTest, FindDeepChildLooksAtDirectChildrenBeforeGrandchildren) {
    auto* root = Make("root");
    auto* a = GameObject::Create("A", root)->transform();
    // This X lies under A, the root's first child, and is created before the root's own X. A
    // search that went down each branch first would return it instead of the direct child.
    auto* deepX = GameObject::Create("X", a)->transform();
    auto* b = GameObject::Create("B", a)->transform();
    auto* y = GameObject::Create("Y", b)->transform();
    auto* x = GameObject::Create("X", root)->transform();
    EXPECT_EQ(Auto::FindDeepChild(root, "X"), x);
    EXPECT_EQ(Auto::FindDeepChild(a, "X"), deepX);
    EXPECT_EQ(Auto::FindDeepChild(root, "Y"), y);
    EXPECT_EQ(Auto::FindDeepChild(root, "B/Y"), y);  // a path below a child
    // The search covers only what lies below the starting transform, so the root does not find
    // itself by name.
    EXPECT_EQ(Auto::FindDeepChild(root, "root"), nullptr);
    EXPECT_EQ(Auto::FindDeepChild(root, "Z"), nullptr);
}

TEST_F(AutoUtilitiesTest, FixedTouchDeltaScalesToTheFrameAndCapsTheFactor) {
    // The size is set before the first call, because the cap is taken from the screen width and
    // then kept.
    engine::Screen::SetSize(1920, 1080);
    host().RunFrame();  // delta 0.25
    engine::Touch touch;
    touch.deltaPosition = {2, -1};
    touch.deltaTime = 0.0f;  // no time of its own: factor 1
    EXPECT_EQ(Auto::FixedTouchDelta(touch), (Vector2{2, -1}));
    // The factor is the frame's delta over the touch's own: 0.25 / 0.125 = 2.
    touch.deltaTime = 0.125f;
    EXPECT_EQ(Auto::FixedTouchDelta(touch), (Vector2{4, -2}));
    touch.deltaTime = 1.0f / 128.0f;  // factor 32, capped at 1920 / 100 = 19
    EXPECT_EQ(Auto::FixedTouchDelta(touch), (Vector2{38, -19}));
    EXPECT_FLOAT_EQ(Auto::maxTouchDeltaFactor, 19.0f);
    // The second version does not apply the cap, so the full factor of 32 shows: 2 * 32 = 64.
    EXPECT_EQ(Auto::FixedTouchDelta2(touch), (Vector2{64, -32}));
    engine::Screen::SetSize(720, 1280);  // the cap is kept once taken
    // A cap taken anew from a width of 720 would be 7 and give (14, -7). The unchanged result
    // shows that 19 is still in use.
    EXPECT_EQ(Auto::FixedTouchDelta(touch), (Vector2{38, -19}));
}

}  // namespace
