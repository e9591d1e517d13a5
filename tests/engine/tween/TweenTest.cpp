// Value tweens of the tweening library: stepping, delay, loops, eases, control, targets.
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "TweenFixture.h"

using engine::GameObject;
using engine::Tween;
using engine::TweenEase;
using engine::Tweens;
using engine::Vector3;
using tween_test::TweenTest;

namespace {

// Steps value tweens through a headless engine in 0.25 s frames and checks the exact floats that
// arrive, so write order, loop boundaries and end values are pinned down. The usual path is a
// linear tween made over a Probe, frames run through host(), then a look at the probe's value or
// kept writes beside the tween's own state. Quarter-second steps are exact in binary, which is why
// whole write lists can be compared with plain equality. Later tests go through the Transform
// shortcuts, and from there through the registry of running tweens that Tweens holds for everyone.
// That registry and its defaults outlive a single tween, so the tests rely on the fixture to reset
// them.
TEST_F(TweenTest, ReadsItsStartAtTheFirstAdvanceAndLandsOnTheEnd) {
    Probe p;
    int completes = 0;
    auto t = Linear(p, 1.0f, 1.0f);
    t->OnComplete([&] { ++completes; });
    p.value = 2.0f;  // set after the tween was made: the tween starts from here
    EXPECT_TRUE(p.writes.empty());
    host().RunFrames(4);
    // From 2 to 1 in four steps: each frame moves a quarter of the distance, -0.25, and the last
    // write is the end itself.
    EXPECT_EQ(p.writes, (std::vector<float>{1.75f, 1.5f, 1.25f, 1.0f}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsComplete());
    // With the default auto-kill a finished tween also leaves the running set, so the frames below
    // must add neither a write nor a second completion.
    EXPECT_FALSE(t->IsActive());
    host().RunFrames(2);
    EXPECT_EQ(p.writes.size(), 4u);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, WaitsOutItsDelayBeforeReadingTheStart) {
    Probe p;
    auto t = Linear(p, 1.0f, 1.0f);
    // Half a second of delay is two frames: the first only waits, and the second uses up the delay
    // exactly with no time left over for moving.
    t->SetDelay(0.5f);
    host().RunFrame();
    EXPECT_TRUE(p.writes.empty());
    EXPECT_FALSE(t->IsStarted());
    p.value = 5.0f;
    host().RunFrame();  // the delay is over: start read, start shown
    host().RunFrame();
    // The first write is the start, 5, at zero progress; the next frame is a quarter of the way to
    // 1: 5 + (1 - 5) * 0.25 = 4.
    EXPECT_EQ(p.writes, (std::vector<float>{5.0f, 4.0f}));
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesGoOn) {
    Probe scaled, unscaled;
    scaled.value = unscaled.value = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Linear(unscaled, 1.0f, 1.0f)->SetUnscaled(true);
    engine::Time::setTimeScale(0.0f);
    // Two frames at time scale zero still hand the unscaled tween 0.25 s each, hence 0.5 against
    // 0.
    host().RunFrames(2);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    engine::Time::setTimeScale(1.0f);
    host().RunFrame();
    // The stopped time is not caught up: the scaled tween has advanced by this one frame only.
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Probe p;
    auto t = Linear(p, 1.0f, 1.0f);
    host().RunFrame();
    EXPECT_TRUE(t->IsPlaying());
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    // A paused tween is not playing but still active, so it can be resumed; only killing ends
    // that.
    EXPECT_TRUE(t->IsActive());
    host().RunFrames(3);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    t->Play();
    host().RunFrame();
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // Elapsed counts played time: five frames have run, but the three paused ones add nothing,
    // which leaves 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.5f);
}

TEST_F(TweenTest, WithoutAutoKillATweenStaysAliveAndComplete) {
    Probe p;
    auto t = Linear(p, 1.0f, 0.5f);
    t->SetAutoKill(false);
    // The tween ends on the second frame; the third shows that a complete tween kept alive writes
    // nothing more.
    host().RunFrames(3);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(p.writes.size(), 2u);
    // Without auto-kill the tween stays active until it is killed by hand.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ZeroDurationWritesTheEndAtItsFirstAdvance) {
    Probe p;
    int completes = 0;
    Linear(p, 3.0f, 0.0f)->OnComplete([&] { ++completes; });
    host().RunFrame();
    // A single write of the end: the start value is not written first, and completion comes in the
    // same frame.
    EXPECT_EQ(p.writes, (std::vector<float>{3.0f}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartLoopsReplayFromTheCapturedStart) {
    Probe p;
    std::vector<float> perFrame;
    auto t = Linear(p, 1.0f, 0.5f);
    // One loop is two frames long, so frames 2 and 4 fall exactly on a boundary, and frame 6 on
    // the end of the last loop.
    t->SetLoops(3, engine::LoopType::Restart);
    for (int i = 0; i < 7; ++i) {
        host().RunFrame();
        perFrame.push_back(p.value);
    }
    // Frames that land on a loop's end write its end (1) and the next loop's start (0).
    EXPECT_EQ(perFrame, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}));
    // Eight writes in seven frames: frames 2 and 4 write twice, frame 6 once because no loop
    // follows it, and frame 7 not at all.
    EXPECT_EQ(p.writes, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(t->CompletedLoops(), 3);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, EndlessYoyoSwingsBackAndForthUntilKilled) {
    Probe p;
    std::vector<float> perFrame;
    int completes = 0;
    auto t = Linear(p, 1.0f, 0.5f);
    // A loop count of -1 means no end, so OnComplete must stay silent however long the tween runs.
    t->SetLoops(-1, engine::LoopType::Yoyo)->OnComplete([&] { ++completes; });
    for (int i = 0; i < 6; ++i) {
        host().RunFrame();
        perFrame.push_back(p.value);
    }
    // Unlike Restart, a turn causes no jump: 1 is the end of the forward loop and the start of the
    // backward one.
    EXPECT_EQ(perFrame, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
    host().RunFrames(200);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(t->Duration()));
    t->Kill();
    // The count is taken after the kill, so a later write of whatever value would show up as a
    // difference.
    const size_t n = p.writes.size();
    host().RunFrames(2);
    EXPECT_EQ(p.writes.size(), n);
}

TEST_F(TweenTest, CompletingAnEndlessTweenFinishesItsCurrentLoop) {
    Probe p;
    int completes = 0;
    auto t = Linear(p, 1.0f, 1.0f);
    t->SetLoops(-1, engine::LoopType::Yoyo)->OnComplete([&] { ++completes; });
    host().RunFrames(5);  // 0.25 s into the second, backward loop
    EXPECT_FLOAT_EQ(p.value, 0.75f);
    t->Complete();
    // The second loop runs from 1 back to 0, so its end is 0 and not the tween's end value of 1.
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

// Every named ease starts at 0 and ends at 1; the in-out ones pass 0.5 halfway.
TEST(TweenEasing, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number, which needs the named eases to stay consecutive from Linear to
    // InOutBounce; one declared outside that range would go untested.
    for (int i = int(TweenEase::Linear); i <= int(TweenEase::InOutBounce); ++i) {
        const auto e = static_cast<TweenEase>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(engine::TweenEasing::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::TweenEasing::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    }
    for (TweenEase e : {TweenEase::InOutSine, TweenEase::InOutQuad, TweenEase::InOutCubic, TweenEase::InOutExpo,
                        TweenEase::InOutCirc, TweenEase::InOutBack, TweenEase::InOutElastic, TweenEase::InOutBounce}) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(engine::TweenEasing::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(TweenEasing, OvershootingAndBouncingShapes) {
    using engine::TweenEasing::Evaluate;
    // Samples an ease at 1001 evenly spaced points and returns its lowest value as first and its
    // highest as second.
    auto peak = [](TweenEase e, float s) {
        // Both seeds lie far outside the values expected of a curve, so the first sample replaces
        // them.
        float m = -10.0f, lo = 10.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Evaluate(e, i / 1000.0f, s);
            m = std::max(m, v);
            lo = std::min(lo, v);
        }
        return std::pair<float, float>(lo, m);
    };
    // An overshoot of 0 does not flatten the curve: it still passes its end by about a tenth.
    EXPECT_NEAR(peak(TweenEase::OutBack, 0.0f).second, 1.1f, 0.01f);
    EXPECT_GT(peak(TweenEase::OutBack, 3.0f).second, 1.2f);  // a larger overshoot goes further
    EXPECT_NEAR(peak(TweenEase::InBack, 0.0f).first, -0.1f, 0.01f);
    EXPECT_GT(peak(TweenEase::OutElastic, 0.0f).second, 1.2f);
    auto bounce = peak(TweenEase::OutBounce, 0.0f);
    // A bounce stays within 0 and 1, where back and elastic eases leave that range.
    EXPECT_GE(bounce.first, 0.0f);
    EXPECT_LE(bounce.second, 1.0f + 1e-6f);
    // The first touch of the floor comes at 1/2.75 of the time, where the curve already reaches 1
    // before bouncing off.
    EXPECT_FLOAT_EQ(Evaluate(TweenEase::OutBounce, 1.0f / 2.75f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(TweenEase::InQuad, 0.5f), 0.25f);
    // The out form mirrors the in form: 1 - (1 - 0.5)^2 = 0.75, against 0.5^2 = 0.25 above.
    EXPECT_FLOAT_EQ(Evaluate(TweenEase::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(TweenEase::InCubic, 0.5f), 0.125f);
}

TEST_F(TweenTest, ACustomCurveShapesTheTween) {
    Probe p;
    auto t = Tweens::To(p.getter(), p.setter(), 8.0f, 1.0f);
    t->SetEase([](float x) { return x * x * x; });
    host().RunFrames(2);
    // At 0.25 the cube is 1/64 and at 0.5 it is 1/8; times the end value of 8 that makes 0.125 and
    // 1.
    EXPECT_EQ(p.writes, (std::vector<float>{8.0f / 64.0f, 1.0f}));
}

TEST_F(TweenTest, InitSetsTheDefaultsOfNewTweens) {
    engine::TweenSettings s;
    s.defaultEase = TweenEase::InQuad;
    s.defaultAutoKill = false;
    // Replaces the defaults for tweens made from here on; the Init() in the fixture's TearDown
    // keeps them from leaking into the next test.
    Tweens::Init(s);
    Probe p;
    auto t = Tweens::To(p.getter(), p.setter(), 1.0f, 1.0f);
    host().RunFrames(2);
    // No ease is set on this tween, so halfway it shows the InQuad default: 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    host().RunFrames(2);
    EXPECT_TRUE(t->IsActive());  // auto-kill off by default now
    EXPECT_EQ(Tweens::settings().defaultEase, TweenEase::InQuad);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndTurnTheShortWay) {
    auto* go = GameObject::Create("mover");
    auto* tr = go->transform();
    tr->setLocalEulerAngles({0, 0, 350});
    Tweens::LocalMove(tr, {4, 0, 0}, 1.0f)->SetEase(TweenEase::Linear);
    Tweens::Scale(tr, 3.0f, 1.0f)->SetEase(TweenEase::Linear);
    Tweens::LocalRotate(tr, {0, 0, 10}, 1.0f)->SetEase(TweenEase::Linear);
    host().RunFrames(2);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 2.0f);
    // Scale takes one number for all axes: halfway from 1 to 3 is 2.
    EXPECT_FLOAT_EQ(tr->localScale().y, 2.0f);
    // Halfway from 350 to 10 through 0, not back through 180.
    EXPECT_LT(engine::Quaternion::Angle(tr->localRotation(), engine::Quaternion::identity()), 0.01f);
    host().RunFrames(2);
    EXPECT_EQ(tr->localPosition(), (Vector3{4, 0, 0}));
    EXPECT_NEAR(tr->localEulerAngles().z, 10.0f, 1e-3f);
    // All three tweens ended together and were auto-killed, so none is left for this transform.
    EXPECT_FALSE(Tweens::IsTweening(tr));
}

TEST_F(TweenTest, KillAndCompleteReachEveryTweenOfOneTarget) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto movingA = Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    auto scalingA = Tweens::Scale(a, 2.0f, 1.0f);
    auto movingB = Tweens::LocalMove(b, {5, 0, 0}, 1.0f)->OnComplete(Note("b done"));
    host().RunFrame();
    EXPECT_TRUE(Tweens::IsTweening(a));

    // The shortcuts make the transform the tween's target, so one call finds both tweens of a and
    // returns how many it killed.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(movingA->IsActive());
    EXPECT_FALSE(scalingA->IsActive());
    EXPECT_TRUE(movingB->IsActive());
    const Vector3 heldA = a->localPosition();

    // Completing acts at once, without a frame: the position, the callback and the end of the
    // tween are all visible on the next lines.
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_EQ(b->localPosition(), (Vector3{5, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"b done"}));
    EXPECT_FALSE(movingB->IsActive());

    host().RunFrames(4);
    EXPECT_EQ(a->localPosition(), heldA);  // killed where it stood, nothing undone
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    auto* c = GameObject::Create("c");
    Probe p;
    auto t = Linear(p, 4.0f, 1.0f);
    // A tween made from a getter and setter knows no object of its own; SetTarget is what lets
    // Kill find it by one.
    t->SetTarget(c)->OnComplete(Note("done"));
    host().RunFrame();
    // With true the tween is completed before it is killed, so the value jumps from 1 to 4 and
    // OnComplete runs.
    EXPECT_EQ(Tweens::Kill(c, true), 1);
    EXPECT_FLOAT_EQ(p.value, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ATweenOfADestroyedTargetIsKilledSilently) {
    auto* go = GameObject::Create("gone");
    Probe p;
    auto t = Linear(p, 1.0f, 1.0f);
    t->SetTarget(go)->OnComplete(Note("complete"));
    auto moving = Tweens::LocalMove(go->transform(), {3, 0, 0}, 1.0f);
    host().RunFrame();
    engine::Object::Destroy(go);
    host().RunFrames(6);
    // The one write comes from the frame before the destruction; six more frames would have been
    // enough to finish the tween.
    EXPECT_EQ(p.writes.size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(moving->IsActive());
    // Dying with the target is not completion: the callback stays silent and the state says so
    // too.
    EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenTest, AFailingSetterKillsOnlyItsTween) {
    Probe p;
    // Made before the good tween, so the exception must not stop the rest of the step.
    auto bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no such sprite"); }, 1.0f, 1.0f);
    auto good = Linear(p, 1.0f, 1.0f);
    host().RunFrames(2);
    EXPECT_FALSE(bad->IsActive());
    EXPECT_TRUE(good->IsActive());
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_TRUE(m_log->Contains("no such sprite"));
}

TEST_F(TweenTest, ATweenMadeDuringTheStepStartsAtTheNextOne) {
    Probe first, second;
    // The second tween is made inside the first one's completion, in the middle of a step; it must
    // not take part in that step.
    Linear(first, 1.0f, 0.25f)->OnComplete([&] { Linear(second, 1.0f, 1.0f); });
    host().RunFrame();
    EXPECT_FLOAT_EQ(first.value, 1.0f);
    EXPECT_TRUE(second.writes.empty());
    host().RunFrame();
    // Its first step is a full frame from 0, with none of the earlier frame's time added.
    EXPECT_EQ(second.writes, (std::vector<float>{0.25f}));
}

// Parks a routine on a tween and notes the frame in which it goes on. The tween must be assigned
// before Begin, because Body reads it to get the thing to wait for.
class TweenWaiter : public engine::Component {
public:
    Tween::Ptr tween;
    // Stays at -1 while the routine is still waiting.
    int resumedAtFrame = -1;
    void Begin() { StartRoutine(Body()); }
    engine::Routine Body() {
        co_yield tween->WaitForCompletion();
        resumedAtFrame = engine::Time::frameCount();
    }
};

TEST_F(TweenTest, ARoutineWaitsForATweenToComplete) {
    Probe p;
    auto* w = GameObject::Create("waiter")->AddComponent<TweenWaiter>();
    w->tween = Linear(p, 1.0f, 1.0f);
    w->Begin();
    host().RunFrames(3);
    EXPECT_EQ(w->resumedAtFrame, -1);
    host().RunFrame();  // tweens step before routines: the routine goes on in the same frame
    // One second at 0.25 s a frame ends in frame 4, and the routine resumes in that very frame.
    EXPECT_EQ(w->resumedAtFrame, 4);

    auto* w2 = GameObject::Create("waiter2")->AddComponent<TweenWaiter>();
    // Ten seconds would take 40 frames, so only the kill can end this wait so soon.
    w2->tween = Linear(p, 0.0f, 10.0f);
    w2->Begin();
    host().RunFrame();
    w2->tween->Kill();  // a killed tween ends the wait too
    host().RunFrame();
    // Frame 5 ran before the kill; the routine notices in the next one, frame 6.
    EXPECT_EQ(w2->resumedAtFrame, 6);
}

TEST_F(TweenTest, PunchAndShakeSwingAndComeBackExactly) {
    auto* tr = GameObject::Create("box")->transform();
    tr->setLocalPosition({1, 2, 0});
    // Swings need finer steps than 0.25 s: at 60 frames a second half a second is 30 frames, and
    // the loop's 40 run past the end.
    host().SetFrameSeconds(1.0 / 60.0);
    Tweens::PunchScale(tr, {0.5f, 0.5f, 0}, 0.5f, 4, 1.0f)->SetEase(TweenEase::Linear);
    Tweens::ShakePosition(tr, 0.5f, {0.3f, 0.2f, 0}, 10);
    float biggest = 0.0f, smallest = 10.0f;
    for (int i = 0; i < 40; ++i) {
        host().RunFrame();
        biggest = std::max(biggest, tr->localScale().x);
        smallest = std::min(smallest, tr->localScale().x);
        // The shake's strength is a limit for each axis, so x and y are held to 0.3 and 0.2 around
        // the start.
        EXPECT_LE(std::fabs(tr->localPosition().x - 1.0f), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(tr->localPosition().y - 2.0f), 0.2f + 1e-5f);
    }
    EXPECT_GT(biggest, 1.3f);
    EXPECT_LT(smallest, 0.9f);  // elasticity 1 swings back past the start
    // Compared exactly: the end must restore the starting scale and position without a rounding
    // remainder.
    EXPECT_EQ(tr->localScale(), Vector3::one());
    EXPECT_EQ(tr->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(TweenTest, ANewRunOfTheEngineStartsWithoutTweens) {
    Probe p;
    Linear(p, 1.0f, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // A new run drops the running tweens, so the ten-second one above neither counts nor writes in
    // the next frame.
    Restart();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    host().RunFrame();
    EXPECT_TRUE(p.writes.empty());
}

TEST_F(TweenTest, TweensGoOnAcrossASceneLoadWhileTheirTargetsLive) {
    engine::SceneManager::RegisterScene("TweenNext", [] { GameObject::Create("fresh"); });
    auto* kept = GameObject::Create("kept");
    // Survives the load, while the other object goes with its scene and takes its tween along.
    engine::Object::DontDestroyOnLoad(kept);
    auto* dropped = GameObject::Create("dropped");
    auto keptMove = Tweens::LocalMove(kept->transform(), {1, 0, 0}, 1.0f);
    auto droppedMove = Tweens::LocalMove(dropped->transform(), {1, 0, 0}, 1.0f);
    engine::SceneManager::LoadScene("TweenNext");
    // Two frames are half of the one-second move, so the kept tween is still under way and not
    // merely unfinished by chance.
    host().RunFrames(2);
    EXPECT_TRUE(keptMove->IsActive());
    EXPECT_FALSE(droppedMove->IsActive());
}

}  // namespace
