// Sequences of the tweening library: layout, start values, callbacks in time order, loops,
// eases, targets.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "TweenFixture.h"

using engine::GameObject;
using engine::LoopType;
using engine::TweenEase;
using engine::Tweens;
using tween_test::TweenTest;

namespace {

// Append places a tween at the sequence's current end, Join at the start of the tween appended
// last, and Insert at an absolute time. The checks below step 0.25 s a frame through the overlaps
// this makes.
TEST_F(TweenTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    Probe a, b, c, d;
    auto s = Tweens::NewSequence();
    s->Append(Linear(a, 1.0f, 0.5f));             // 0.00 .. 0.50
    s->Append(Linear(b, 1.0f, 0.5f));             // 0.50 .. 1.00
    s->Join(Linear(c, 1.0f, 0.25f));              // 0.50 .. 0.75
    s->Insert(0.25f, Linear(d, 1.0f, 0.5f));      // 0.25 .. 0.75
    // The interval counts from 1.00, the end of b, since neither c nor d reaches past it: 1.00 +
    // 0.5 gives the 1.5 checked below.
    s->AppendInterval(0.5f);                      // .. 1.50
    s->AppendCallback(Note("end"));               // at 1.50
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the placed tweens play with the sequence only

    host().RunFrame();  // 0.25
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    // A placed tween writes nothing before its own start, so b, due at 0.50, hasn't touched its
    // probe yet.
    EXPECT_TRUE(b.writes.empty());
    EXPECT_EQ(d.writes, (std::vector<float>{0.0f}));  // reached exactly: its start is shown
    host().RunFrame();  // 0.5
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(d.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    host().RunFrame();  // 0.75
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_FLOAT_EQ(d.value, 1.0f);
    // No tween is left after 1.00; the interval alone keeps the sequence active and holds the
    // callback back until 1.50.
    host().RunFrames(2);  // 1.25
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(s->IsActive());
    host().RunFrame();  // 1.5
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, APlacedTweenReadsItsStartWhenTheSequenceReachesIt) {
    Probe p;
    auto s = Tweens::NewSequence();
    s->Append(Linear(p, 1.0f, 0.5f));
    s->Append(Linear(p, 3.0f, 0.5f));
    // At 0.75 s the second tween is half done: 1 + (3 - 1) * 0.5 = 2. A start of 0, read when it
    // was placed, would give 1.5.
    host().RunFrames(3);
    // The second tween started from the first one's end (1), not from 0.
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    host().RunFrame();
    EXPECT_FLOAT_EQ(p.value, 3.0f);
}

// A placed tween's delay takes up room in the sequence: 0.25 + 0.5 = 0.75 s, and what is appended
// next waits for both. After two frames (0.5 s) the tween has run for 0.25 of its 0.5 s, hence the
// value 0.5.
TEST_F(TweenTest, PlacedDelaysCountOnTheTimeline) {
    Probe p;
    auto s = Tweens::NewSequence();
    auto t = Linear(p, 1.0f, 0.5f);
    t->SetDelay(0.25f);
    s->Append(t);
    s->AppendCallback(Note("after"));
    EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
    host().RunFrames(2);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    host().RunFrame();
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

// One long frame crosses several callbacks and ends: they fire in the order of their times,
// the same order as when the sequence is completed at once.
class SequenceOrder : public TweenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SequenceOrder, CallbacksFireInTimeOrderWithinOneStep) {
    const bool completeAtOnce = GetParam();
    // Longer than the whole 0.25 s sequence, so a single frame crosses every callback and end.
    host().SetFrameSeconds(0.3);
    Probe a, b, inner;
    auto s = Tweens::NewSequence();
    s->Insert(0.0f, Linear(a, 1.0f, 0.1f)->OnComplete(Note("a ends at 0.10")));
    s->Insert(0.05f, Linear(b, 1.0f, 0.2f)->OnComplete(Note("b ends at 0.25")));
    s->InsertCallback(0.15f, Note("callback at 0.15"));
    auto nested = Tweens::NewSequence();
    nested->InsertCallback(0.1f, Note("nested at 0.12"));
    // Nested times add up: the inner callback at 0.1 in a sequence placed at 0.02 is due at 0.12,
    // between a's end and the callback at 0.15.
    s->Insert(0.02f, nested);
    // Lands at 0.25, the same moment b ends; on this tie b's completion is expected first.
    s->AppendCallback(Note("appended at 0.25"));
    // Added last but due first, so firing in the order of adding would fail here.
    s->InsertCallback(0.0f, Note("callback at 0"));
    s->OnComplete(Note("sequence complete"));
    if (completeAtOnce) s->Complete();
    else host().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"callback at 0", "a ends at 0.10", "nested at 0.12", "callback at 0.15",
                                             "b ends at 0.25", "appended at 0.25", "sequence complete"}));
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FALSE(s->IsActive());
}

INSTANTIATE_TEST_SUITE_P(StepOrComplete, SequenceOrder, ::testing::Bool());

TEST_F(TweenTest, ALoadingPauseOfOneIntervalThenACallback) {
    // The 0.02 s interval is longer than one frame (about 0.0167 s) and shorter than two (0.0333
    // s), so the callback is due on the second.
    host().SetFrameSeconds(1.0 / 60.0);
    auto s = Tweens::NewSequence();
    s->AppendInterval(0.02f)->AppendCallback(Note("finish loading"));
    host().RunFrame();
    EXPECT_TRUE(log.empty());
    host().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"finish loading"}));
}

TEST_F(TweenTest, RestartLoopsRewindTheSequenceAndFireItsCallbacksEachTime) {
    Probe p;
    auto s = Tweens::NewSequence();
    s->Append(Linear(p, 1.0f, 0.5f));
    s->AppendCallback(Note("lap"));
    s->SetLoops(2, LoopType::Restart);
    std::vector<float> perFrame;
    for (int i = 0; i < 5; ++i) {
        host().RunFrame();
        perFrame.push_back(p.value);
    }
    // The frame that ends the first loop at 0.5 s already shows the second one's start, so it
    // reads 0.0 and not 1.0, yet "lap" still fires for it. Only the last loop rests on its end
    // value, which the fifth frame leaves alone.
    EXPECT_EQ(perFrame, (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"lap", "lap"}));
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, AnEndlessYoyoSequencePlaysBackwardsAndForwards) {
    Probe p;
    auto s = Tweens::NewSequence();
    s->Append(Linear(p, 1.0f, 0.5f));
    s->Append(Linear(p, 3.0f, 0.5f));
    s->InsertCallback(0.75f, Note("passed 0.75"));
    s->SetLoops(-1, LoopType::Yoyo);
    std::vector<float> perFrame;
    for (int i = 0; i < 9; ++i) {
        host().RunFrame();
        perFrame.push_back(p.value);
    }
    EXPECT_EQ(perFrame, (std::vector<float>{0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f, 0.5f}));
    // Passed on the way forward only: once in the first loop; the third loop hasn't got there.
    EXPECT_EQ(log, (std::vector<std::string>{"passed 0.75"}));
    // Eleven frames make 2.75 s, 0.75 into the third loop, which runs forward again and so fires
    // the callback a second time.
    host().RunFrames(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(s->IsPlaying());
    s->Kill();
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, TheSequencesEaseBendsItsWholeTimeline) {
    Probe p;
    auto s = Tweens::NewSequence();
    s->Append(Linear(p, 1.0f, 1.0f));
    s->SetEase(TweenEase::InQuad);
    host().RunFrames(2);
    // Halfway through, InQuad maps 0.5 to 0.25 of the timeline, and the linear tween inside shows
    // that position.
    EXPECT_FLOAT_EQ(p.value, 0.25f);
}

TEST_F(TweenTest, ADeadTargetInsideASequenceIsSkippedAndTheRestPlaysOn) {
    auto* gone = GameObject::Create("gone");
    Probe left, right;
    auto s = Tweens::NewSequence();
    s->Join(Linear(left, 1.0f, 1.0f)->SetTarget(gone));
    s->Join(Linear(right, 1.0f, 1.0f));
    s->OnComplete(Note("done"));
    host().RunFrame();
    engine::Object::Destroy(gone);
    // The dead tween stops at the 0.25 it had reached, but the sequence keeps its length and
    // completes at 1.0 s as usual.
    host().RunFrames(3);
    EXPECT_FLOAT_EQ(left.value, 0.25f);
    EXPECT_FLOAT_EQ(right.value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenTest, KillingASequenceByTargetKillsWhatItHolds) {
    auto* owner = GameObject::Create("owner");
    Probe p;
    auto inner = Linear(p, 1.0f, 1.0f);
    auto s = Tweens::NewSequence();
    s->Append(inner)->SetTarget(owner);
    host().RunFrame();
    inner->Kill();  // controlled by its sequence: refused
    EXPECT_TRUE(inner->IsActive());
    // One is counted, the sequence; the tween it holds goes down with it without being counted
    // itself.
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(inner->IsActive());
    host().RunFrame();
    EXPECT_FLOAT_EQ(p.value, 0.25f);
}

TEST_F(TweenTest, ASequenceIsFixedOnceItHasStarted) {
    Probe p, late;
    auto s = Tweens::NewSequence();
    s->Append(Linear(p, 1.0f, 1.0f));
    host().RunFrame();
    auto t = Linear(late, 1.0f, 1.0f);
    // Refused with a log message: the length stays 1.0, and t remains an independent tween that
    // the next frame advances.
    s->Append(t);
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    EXPECT_FALSE(t->IsInSequence());
    EXPECT_TRUE(m_log->Contains("once it has started"));
    host().RunFrame();
    EXPECT_FLOAT_EQ(late.value, 0.25f);  // plays on its own
}

// The tween reads the colour anew as it goes and changes only its alpha. Writing back a whole
// colour remembered from the start would undo the red set midway.
TEST_F(TweenTest, AlphaTweensLeaveTheColourAsTheyFindIt) {
    engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    auto t = Tweens::ToAlpha([&] { return colour; }, [&](engine::Color c) { colour = c; }, 0.0f, 1.0f);
    t->SetEase(TweenEase::Linear);
    host().RunFrame();
    colour.r = 0.9f;  // someone else recolours it meanwhile
    host().RunFrames(3);
    EXPECT_EQ(colour, (engine::Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

}  // namespace
