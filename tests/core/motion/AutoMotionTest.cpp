// Auto's moves, scales, rotations and fades: the common step frame by frame, the exact
// closing write, and what each motion does when its target is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/motion/Auto.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Routine;
using engine::Vector3;
using tamrik::Auto;
using tamrik::Ease;
using tamrik::EaseType;

namespace {

// Motions are stepped by hand once per frame, as a task steps them, so that each step sees
// the frame's delta of 0.25 s.
class AutoTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A quarter second is exact in binary, so four steps add up to exactly 1.0 and the tests
        // can compare many positions with plain equality.
        host().SetFrameSeconds(0.25);
        host().RunFrame();  // from here on every step sees a delta of 0.25 s
    }
    // One frame, then one step of the routine; false once it has ended.
    bool Step(Routine& r) {
        // The frame runs first so that the routine reads a fresh delta. Tests usually take the
        // first step with MoveNext directly and use Step for the later ones.
        host().RunFrame();
        return r.MoveNext();
    }
    // The position is local. Objects made here have no parent, so it is their world position too.
    engine::Transform* Make(const std::string& name, Vector3 position = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->setLocalPosition(position);
        return go->transform();
    }
};

// The frame after the last animated one writes the exact target, also when ease(1) is not 1.
TEST_F(AutoTest, MoveToWritesOneEasedValuePerFrameThenTheExactTarget) {
    for (EaseType type : {EaseType::Linear, EaseType::QuadIn, EaseType::ExpoOut}) {
        SCOPED_TRACE(int(type));
        // The expected values use the same easing function as the motion, so the exact comparison
        // tests when and from where the motion writes, not the shape of the curve.
        const tamrik::Easer& ease = Ease::FromType(type);
        auto* t = Make("mover", {1, 2, 3});
        const Vector3 start{1, 2, 3}, target{5, -2, 3};
        Routine r = Auto::MoveTo(t, target, 1.0f, type);
        EXPECT_EQ(t->localPosition(), start);  // nothing happens before the first step
        // The step at 1.0 still counts as an animated one and writes start + (target - start) *
        // ease(1), which may miss the target slightly. This is why a fifth step has to follow.
        for (float s : {0.25f, 0.5f, 0.75f, 1.0f}) {
            ASSERT_TRUE(r.MoveNext());
            EXPECT_EQ(t->localPosition(), start + (target - start) * ease(s));
            host().RunFrame();
        }
        EXPECT_FALSE(r.MoveNext());  // the fifth step: exact target, no further wait
        EXPECT_EQ(t->localPosition(), target);
        // Stepping a finished motion again is allowed and keeps returning false. Loops that drive
        // two routines together rely on this.
        EXPECT_FALSE(r.MoveNext());
    }
}

TEST_F(AutoTest, ADurationOfZeroWritesTheTargetAtTheFirstStep) {
    auto* t = Make("mover");
    Routine r = Auto::MoveTo(t, {3, 0, 0}, 0.0f);
    // There is no time to animate, so the first step goes straight to the closing write and asks
    // for no further frame.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(t->localPosition(), (Vector3{3, 0, 0}));

    // Both halves are empty here, so the scale ends on the second value, 4, within a single step.
    Routine s = Auto::ScaleToAndTo(t, {2, 2, 2}, {4, 4, 4}, 0.0f, Ease::Linear);
    EXPECT_FALSE(s.MoveNext());
    EXPECT_EQ(t->localScale(), (Vector3{4, 4, 4}));
}

TEST_F(AutoTest, MoveToOfATransformDestroyedBeforeItsFirstStepWritesNothing) {
    auto* t = Make("gone", {1, 1, 0});
    Routine r = Auto::MoveTo(t, {9, 9, 0}, 1.0f);
    // No frame runs between the destroy and the step. The transform can still be read, yet the
    // motion must already treat it as gone and leave it at (1, 1, 0).
    engine::Object::Destroy(t->gameObject());
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(t->localPosition(), (Vector3{1, 1, 0}));  // still readable until the frame ends
}

// Which motions look for a destroyed target between steps, and which fail on touching it.
struct GoneCase {
    const char* name;
    // Builds the motion on the transform it is given. Every case lasts 1 s, so work is still left
    // after the first step of 0.25 s.
    std::function<Routine(engine::Transform*)> make;
    bool endsQuietly;  // else the step fails with a missing-reference error
};

// Joins the frame-stepping fixture with a GoneCase parameter, so each motion becomes a test of its
// own with a fresh setup.
class TargetGone : public AutoTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TargetGone, AfterTheFirstStep) {
    const GoneCase& c = GetParam();
    auto* t = Make("target");
    // The sprite fades fetch this renderer while the motion is being built, so it has to be added
    // before make is called. The other motions ignore it.
    t->gameObject()->AddComponent<engine::SpriteRenderer>();
    Routine r = c.make(t);
    // The first step runs on a living target, which takes the motion past its start. The destroy
    // that follows is therefore met between two steps.
    ASSERT_TRUE(r.MoveNext());
    // Taken after the first step, these are the values that a quiet ending must leave as they are,
    // with no jump to the target.
    const Vector3 p = t->localPosition(), s = t->localScale();
    const Quaternion q = t->localRotation();
    engine::Object::Destroy(t->gameObject());
    if (c.endsQuietly) {
        EXPECT_FALSE(r.MoveNext());
        EXPECT_EQ(t->localPosition(), p);
        EXPECT_EQ(t->localScale(), s);
        EXPECT_EQ(t->localRotation(), q);
    } else {
        // These motions touch the target without looking first, so the error comes out of MoveNext
        // itself. A caller who may destroy the target has to stop such a motion beforehand.
        EXPECT_THROW(r.MoveNext(), engine::MissingReferenceError);
    }
}

engine::SpriteRenderer* SpriteOf(engine::Transform* t) { return t->gameObject()->GetComponent<engine::SpriteRenderer>(); }

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits only. The flag records present behaviour: a motion that gains or loses its check for
// a destroyed target needs its flag changed here.
INSTANTIATE_TEST_SUITE_P(
    Motions, TargetGone,
    ::testing::Values(
        GoneCase{"MoveTo", [](auto* t) { return Auto::MoveTo(t, {5, 0, 0}, 1.0f); }, true},
        GoneCase{"MoveToGlobal", [](auto* t) { return Auto::MoveToGlobal(t, {5, 0, 0}, 1.0f, Ease::Linear); }, true},
        GoneCase{"ScaleTo", [](auto* t) { return Auto::ScaleTo(t, {5, 5, 5}, 1.0f); }, true},
        GoneCase{"ScaleToAndTo", [](auto* t) { return Auto::ScaleToAndTo(t, {2, 2, 2}, {1, 1, 1}, 1.0f, Ease::Linear); },
                 true},
        GoneCase{"GlobalRotateTo",
                 [](auto* t) { return Auto::GlobalRotateTo(t, Quaternion::AngleAxis(90, {0, 0, 1}), 1.0f); }, true},
        GoneCase{"SpriteFadeTo", [](auto* t) { return Auto::FadeTo(SpriteOf(t), 1.0f, 0.0f, 1.0f, Ease::Linear); }, true},
        GoneCase{"RotateTo", [](auto* t) { return Auto::RotateTo(t, Quaternion::AngleAxis(90, {0, 0, 1}), 1.0f); }, false},
        GoneCase{"RotateToEuler", [](auto* t) { return Auto::RotateTo(t, Vector3{0, 0, 90}, 1.0f, Ease::Linear); }, false},
        GoneCase{"FadeAndDarkTo",
                 [](auto* t) { return Auto::FadeAndDarkTo(SpriteOf(t), 1.0f, 0.0f, 1.0f, Ease::Linear); }, false},
        GoneCase{"CurveTo", [](auto* t) { return Auto::CurveTo(t, {1, 1, 0}, {2, 0, 0}, 1.0f); }, false},
        GoneCase{"Shake", [](auto* t) { return Auto::Shake(t, 0.2f, 1.0f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoTest, BackOutPassesTheTargetForAMoveButNotForARotation) {
    auto* mover = Make("mover");
    auto* turner = Make("turner");
    const Quaternion target = Quaternion::AngleAxis(90.0f, {0, 0, 1});
    Routine move = Auto::MoveTo(mover, {1, 0, 0}, 1.0f, EaseType::BackOut);
    Routine turn = Auto::RotateTo(turner, target, 1.0f, EaseType::BackOut);
    float furthest = 0.0f;
    bool moving = true, turning = true;
    // Both motions are stepped in the same frames, and each is left alone once it has returned
    // false. The frame runs last, after the values have been read.
    while (moving || turning) {
        if (moving) moving = move.MoveNext();
        if (turning) turning = turn.MoveNext();
        // Keeps the largest x seen, because the overshoot shows only in the middle of the move and
        // is gone by the closing write.
        furthest = std::max(furthest, mover->localPosition().x);
        // The same easing goes past 1 for the rotation too, but the turn must not go beyond 90
        // degrees; the margin only absorbs rounding in the angle conversion.
        EXPECT_LE(turner->localEulerAngles().z, 90.0f + 1e-3f);
        host().RunFrame();
    }
    // The distance is 1, so this asks for an overshoot of more than five percent.
    EXPECT_GT(furthest, 1.05f);
    EXPECT_EQ(mover->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(turner->localRotation(), target);
}

TEST_F(AutoTest, EulerRotationFrom350To10TurnsBackThrough180) {
    auto* t = Make("dial");
    t->setLocalEulerAngles({0, 0, 350});
    // The Vector3 overload blends the angles as plain numbers. The short way from 350 to 10 would
    // be 20 degrees through 0, but this one covers 340 degrees backwards.
    Routine r = Auto::RotateTo(t, Vector3{0, 0, 10}, 1.0f, Ease::Linear);
    // A quarter of the way: 350 - 340 * 0.25 = 265.
    r.MoveNext();
    host().RunFrame();
    r.MoveNext();  // halfway: 350 + (10 - 350) / 2
    EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 1e-3f);
    while (Step(r)) {
    }
    EXPECT_NEAR(t->localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(AutoTest, MoveFromShowsTheFromValueAtTheCallThenGoesBack) {
    auto* t = Make("popup", {2, 3, 0});
    // The call itself moves the object to the from point, before any step, so the popup is not
    // shown at its resting place for a frame. The position held at the call, (2, 3, 0), becomes
    // the target.
    Routine r = Auto::MoveFrom(t, {2, -5, 0}, 0.5f);
    EXPECT_EQ(t->localPosition(), (Vector3{2, -5, 0}));
    ASSERT_TRUE(r.MoveNext());
    // One step of 0.25 s is half of the 0.5 s: -5 + 8 * 0.5 = -1.
    EXPECT_EQ(t->localPosition(), (Vector3{2, -1, 0}));
    while (Step(r)) {
    }
    EXPECT_EQ(t->localPosition(), (Vector3{2, 3, 0}));

    Routine s = Auto::ScaleFrom(t, {0, 0, 0}, 0.5f);
    EXPECT_EQ(t->localScale(), Vector3::zero());
    const Quaternion turned = Quaternion::AngleAxis(30.0f, {0, 0, 1});
    Routine q = Auto::RotateFrom(t, turned, 0.5f);
    EXPECT_EQ(t->localRotation(), turned);
    // Both routines step in every frame until neither has more to do.
    auto step = [&] {
        // Both results are stored before they are combined. Writing the calls straight into the ||
        // would skip the rotation's step for as long as the scaling still ran.
        const bool scaling = s.MoveNext();
        const bool turning = q.MoveNext();
        return scaling || turning;
    };
    while (step()) host().RunFrame();
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(t->localRotation(), Quaternion::identity());
}

TEST_F(AutoTest, MoveToGlobalWorksInWorldSpaceUnderAParent) {
    auto* parent = Make("parent", {10, 0, 0});
    parent->setLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", parent)->transform();
    // The child starts at the parent's origin, world (10, 0, 0). Half of the time gives 10 + (14 -
    // 10) * 0.5 = 12 for x and 2 for y.
    Routine r = Auto::MoveToGlobal(child, {14, 4, 0}, 0.5f, EaseType::Linear);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(child->position(), (Vector3{12, 2, 0}));
    while (Step(r)) {
    }
    EXPECT_EQ(child->position(), (Vector3{14, 4, 0}));
    // The parent's offset and scale are taken out again: (14 - 10) / 2 = 2 and 4 / 2 = 2.
    EXPECT_EQ(child->localPosition(), (Vector3{2, 2, 0}));
}

// A press pulse: 0.1 s with CubeIn, stepped at 0.025 s.
TEST_F(AutoTest, ScaleToAndToTurnsAtHalfTimeWithinOneStepAndEndsOnTheSecondScale) {
    host().SetFrameSeconds(0.025);
    // The frame run in SetUp had a delta of 0.25 s, which would swallow the whole pulse in one
    // step. Another frame is needed for the new length to take effect.
    host().RunFrame();
    auto* t = Make("button");
    t->setLocalScale({2, 2, 2});
    const Vector3 s{2, 2, 2}, grown = s * 1.1f;
    // Each half gets 0.05 s, which is two steps of 0.025 s, so the first step stands at ease(0.5)
    // of the growing half.
    Routine r = Auto::ScaleToAndTo(t, grown, s, 0.1f, Ease::CubeIn);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(t->localScale(), s + (grown - s) * Ease::CubeIn(0.5f));
    ASSERT_TRUE(Step(r));
    EXPECT_EQ(t->localScale(), grown);  // ease(1) of the first half
    ASSERT_TRUE(Step(r));
    // The turn: the grown scale exactly, then the first value of the shrinking half from it.
    EXPECT_EQ(t->localScale(), grown + (s - grown) * Ease::CubeIn(0.5f));
    // The second half has now used its 0.05 s, so this is its ease(1). One more step then makes
    // the closing write.
    ASSERT_TRUE(Step(r));
    EXPECT_EQ(t->localScale(), s);
    EXPECT_FALSE(Step(r));
    EXPECT_EQ(t->localScale(), s);
}

TEST_F(AutoTest, SpriteFadeKeepsTheColourReadAtTheFirstStep) {
    auto* sprite = Make("icon")->gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->setColor({0.2f, 0.4f, 0.6f, 0.0f});
    Routine r = Auto::FadeTo(sprite, 0.0f, 1.0f, 1.0f, EaseType::Linear);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(sprite->color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    sprite->setColor({1, 0, 0, 0.25f});  // changed by someone else meanwhile
    ASSERT_TRUE(Step(r));
    // The red set in between is overwritten. The fade writes the whole colour each step, taking
    // red, green and blue from its first step and only the alpha from its progress.
    EXPECT_EQ(sprite->color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    while (Step(r)) {
    }
    EXPECT_EQ(sprite->color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(AutoTest, FadeAndDarkToTurnsWhiteThroughGreyToTransparentBlack) {
    auto* sprite = Make("ghost")->gameObject()->AddComponent<engine::SpriteRenderer>();
    Routine r = Auto::FadeAndDarkTo(sprite, 1.0f, 0.0f, 1.0f, Ease::Linear);
    ASSERT_TRUE(r.MoveNext());
    // All four channels get the same value, 1 - 0.25 = 0.75, so the sprite darkens as it fades.
    EXPECT_EQ(sprite->color(), (Color{0.75f, 0.75f, 0.75f, 0.75f}));
    ASSERT_TRUE(Step(r));
    EXPECT_EQ(sprite->color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    while (Step(r)) {
    }
    EXPECT_EQ(sprite->color(), (Color{0, 0, 0, 0}));
}

TEST_F(AutoTest, MaterialFadeWritesTheRenderersOwnMaterial) {
    auto* go = Make("mesh")->gameObject();
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    shared->setColor({0.5f, 0.5f, 1.0f, 1.0f});
    mesh->setSharedMaterial(shared);
    Routine r = Auto::FadeTo(mesh, 0.0f, 0.5f, Ease::Linear);  // from the material's alpha now
    ASSERT_TRUE(r.MoveNext());
    // Half of the 0.5 s has passed, so the alpha goes from 1 to 0.5. It is read through
    // material(), the renderer's own copy, because the fade must not write to the material it
    // shares with others.
    EXPECT_FLOAT_EQ(mesh->material()->color().a, 0.5f);
    while (Step(r)) {
    }
    EXPECT_EQ(mesh->material()->color(), (Color{0.5f, 0.5f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(shared->color().a, 1.0f);  // the shared one is left alone
}

TEST_F(AutoTest, WorldTextFadeEndsOnTheTargetAlpha) {
    auto* text = Make("label")->gameObject()->AddComponent<engine::TextRenderer>();
    text->setColor({1.0f, 0.8f, 0.0f, 1.0f});
    Routine r = Auto::FadeTo(text, 1.0f, 0.0f, 0.5f, Ease::QuadOut);
    // Only the end is checked here, so the loop runs the fade out without looking at the values
    // between.
    while (Step(r)) {
    }
    EXPECT_EQ(text->color(), (Color{1.0f, 0.8f, 0.0f, 0.0f}));
}

TEST_F(AutoTest, SkeletonFadeDarkensTheTintAndStopsWhenTheSkeletonIsGone) {
    auto* skeleton = Make("boss")->gameObject()->AddComponent<engine::SkeletonPlayer>();
    Routine r = Auto::FadeTo(skeleton, 1.0f, 0.0f, 1.0f, EaseType::QuadIn);
    ASSERT_TRUE(r.MoveNext());
    // The share at the first step is eased, then applied from 1 towards 0. As with FadeAndDarkTo,
    // the same number goes to colour and alpha.
    const float v = 1.0f - Ease::QuadIn(0.25f);
    EXPECT_EQ(skeleton->color(), (Color{v, v, v, v}));
    while (Step(r)) {
    }
    EXPECT_EQ(skeleton->color(), (Color{0, 0, 0, 0}));

    auto* gone = Make("gone")->gameObject()->AddComponent<engine::SkeletonPlayer>();
    Routine g = Auto::FadeTo(gone, 1.0f, 0.0f, 1.0f, EaseType::Linear);
    // Destroyed before the first step, the skeleton must keep its white tint, with no error
    // raised.
    engine::Object::Destroy(gone->gameObject());
    EXPECT_FALSE(g.MoveNext());
    EXPECT_EQ(gone->color(), Color::white());
    // The cast picks the skeleton overload, since a bare nullptr would fit the other pointer
    // versions of FadeTo as well. A null target ends at the first step.
    Routine empty = Auto::FadeTo(static_cast<engine::SkeletonPlayer*>(nullptr), 1.0f, 0.0f, 1.0f, EaseType::Linear);
    EXPECT_FALSE(empty.MoveNext());
}

// Motions run on a component's routines or yielded from one; the later step wins a frame.
class Animator : public engine::Component {
public:
    std::vector<std::string> log;
    // Each yielded motion has to finish before the next line runs, so the log entries mark the
    // frames in which control came back to the routine.
    engine::Routine Sequence(engine::Transform* t) {
        log.push_back("start");
        co_yield Auto::MoveTo(t, {4, 0, 0}, 1.0f);
        log.push_back("moved at frame " + std::to_string(engine::Time::frameCount()));
        co_yield Auto::ScaleTo(t, {2, 2, 2}, 0.5f);
        log.push_back("scaled at frame " + std::to_string(engine::Time::frameCount()));
    }
};

TEST_F(AutoTest, AYieldedMotionRunsToItsEndBeforeTheRoutineGoesOn) {
    auto* t = Make("hero");
    auto* a = t->gameObject()->AddComponent<Animator>();
    a->StartRoutine(a->Sequence(t));  // frame 1 has run; the first step is taken now
    // StartRoutine has already taken the first step during the call: 4 * 0.25 = 1.
    EXPECT_EQ(t->localPosition(), (Vector3{1, 0, 0}));
    host().RunFrames(3);  // frames 2..4: 0.5, 0.75, 1.0
    EXPECT_EQ(t->localPosition(), (Vector3{4, 0, 0}));
    // The move has reached x = 4 with its last animated step but has not ended yet, so only
    // "start" is in the log.
    EXPECT_EQ(a->log.size(), 1u);
    host().RunFrame();  // frame 5: the closing step, then the scale starts in the same step
    EXPECT_EQ(a->log.back(), "moved at frame 5");
    // The scale starts in the frame that closes the move, with no idle frame between: 1 + (2 - 1)
    // * 0.5 = 1.5.
    EXPECT_EQ(t->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    // Frame 6 takes the scale to 2 and frame 7 is its closing step, after which the last entry is
    // logged.
    host().RunFrames(2);
    EXPECT_EQ(a->log.back(), "scaled at frame 7");
}

TEST_F(AutoTest, TwoMotionsOnOnePropertyTheOneSteppedLastShows) {
    auto* t = Make("contested");
    auto* a = t->gameObject()->AddComponent<Animator>();
    a->StartRoutine(Auto::MoveTo(t, {4, 0, 0}, 1.0f));   // from 0: writes 1
    a->StartRoutine(Auto::MoveTo(t, {-4, 0, 0}, 1.0f));  // from 1: writes -0.25
    // The second motion reads its start at its own first step, after the first has written 1, so
    // it covers 5 units: 1 - 5 * 0.25 = -0.25.
    EXPECT_FLOAT_EQ(t->localPosition().x, -0.25f);
    host().RunFrame();  // the first writes 2, the second -1.5 after it
    // Both write in every frame, in the order they were started: first 4 * 0.5 = 2, then 1 - 5 *
    // 0.5 = -1.5 on top of it.
    EXPECT_FLOAT_EQ(t->localPosition().x, -1.5f);
}

}  // namespace
