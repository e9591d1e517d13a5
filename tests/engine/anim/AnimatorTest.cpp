// Animators with named states: events at their times, Play and triggers at the next advance,
// next states, speed, and what happens to states the table does not know.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "support/EngineTest.h"

using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorController;

namespace {

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto shooter = AnimatorController::Define("Shooter");
        shooter->AddState("Shooter_idle", 1.0f, true);
        shooter->AddState("Shooter_SwapBalls", 0.5f).Event(0.25f, "SwapBalls", "swap").Then("Shooter_idle");
        shooter->AddState("ShooterTranslate", 0.6f).Event(0.0f, "Lift").Event(0.4f, "ShooterDust");
        shooter->AddState("Spin", 0.2f, true).Event(0.05f, "Tick");

        auto indicator = AnimatorController::Define("Indicator");
        indicator->AddState("idle", 1.0f, true);
        indicator->AddState("intro", 0.5f).Then("idle");
        indicator->AddState("outro", 0.5f).Event(0.5f, "Hidden");
        indicator->AddState("fade_out", 0.3f);
        indicator->AddTransition("idle", "outro", "outro");
        indicator->AddTransition("", "fade_out", "fade_out");
        indicator->SetDefaultState("intro");

        m_go = engine::GameObject::Create("Shooter");
        m_anim = m_go->AddComponent<Animator>("Shooter");
    }
    void TearDown() override {
        AnimatorController::ClearRegistry();
        EngineTest::TearDown();
    }
    // Records each call of an event with the frame it came in.
    void Record(Animator* a, const std::string& fn) {
        a->AddEventHandler(fn, [this, fn](const AnimationEvent& e) {
            m_fired.push_back(fn + (e.stringParameter.empty() ? "" : ":" + e.stringParameter));
            m_frames.push_back(engine::Time::frameCount());
        });
    }
    // The state info; the light accessors views use every frame must tell the same.
    engine::AnimatorStateInfo Info(int layer = 0) const {
        engine::AnimatorStateInfo info = m_anim->GetCurrentAnimatorStateInfo(layer);
        EXPECT_EQ(m_anim->CurrentStateName(layer), info.name);
        EXPECT_EQ(m_anim->CurrentNormalizedTime(layer), info.normalizedTime);
        return info;
    }

    engine::GameObject* m_go = nullptr;
    Animator* m_anim = nullptr;
    std::vector<std::string> m_fired;
    std::vector<int> m_frames;
};

}  // namespace

TEST_F(AnimatorTest, EventFiresInTheFrameItsTimeIsReached) {
    Record(m_anim, "SwapBalls");
    host().RunFrames(10);
    m_anim->Play("Shooter_SwapBalls");
    // Play counts from the next advance: after frame 10 + n the state is n/60 s in, so 0.25 s
    // is reached in frame 25.
    host().RunFrames(14);
    EXPECT_TRUE(m_fired.empty());
    host().RunFrame();
    ASSERT_EQ(m_fired, std::vector<std::string>{"SwapBalls:swap"});
    EXPECT_EQ(m_frames[0], 25);
    host().RunFrames(60);
    EXPECT_EQ(m_fired.size(), 1u);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextAdvanceAndQueriesAnswerFromTheLast) {
    host().RunFrame();
    EXPECT_TRUE(Info().IsName("Shooter_idle"));  // the first state is the default
    m_anim->Play("ShooterTranslate");
    EXPECT_TRUE(Info().IsName("Shooter_idle"));
    Record(m_anim, "Lift");
    EXPECT_TRUE(m_fired.empty());  // an event at 0 fires on the first advance, not in Play
    host().RunFrame();
    EXPECT_EQ(m_fired, std::vector<std::string>{"Lift"});
    engine::AnimatorStateInfo info = Info();
    EXPECT_TRUE(info.IsName("ShooterTranslate"));
    EXPECT_TRUE(info.IsName("Base Layer.ShooterTranslate"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.ShooterTranslate"));
    EXPECT_NEAR(info.normalizedTime, (1.0f / 60.0f) / 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(info.length, 0.6f);
}

TEST_F(AnimatorTest, StatesEndIntoTheirNextStateAndNonLoopingTimeRunsOn) {
    m_anim->Play("Shooter_SwapBalls");
    host().RunFrames(29);
    EXPECT_TRUE(Info().IsName("Shooter_SwapBalls"));
    host().RunFrame();  // 0.5 s: its end
    EXPECT_TRUE(Info().IsName("Shooter_idle"));
    EXPECT_NEAR(Info().normalizedTime, 0.0f, 1e-5);

    // Without a next state, normalized time passes 1 and keeps counting.
    m_anim->Play("ShooterTranslate");
    host().RunFrames(72);
    EXPECT_TRUE(Info().IsName("ShooterTranslate"));
    EXPECT_NEAR(Info().normalizedTime, 2.0f, 1e-4);
}

TEST_F(AnimatorTest, LoopingStatesFireEveryPassAndSeveralEventsInOneAdvanceInTimeOrder) {
    Record(m_anim, "Tick");
    m_anim->Play("Spin");
    host().RunFrames(60);  // five passes of 0.2 s
    EXPECT_EQ(m_fired.size(), 5u);
    EXPECT_NEAR(Info().normalizedTime, 5.0f, 1e-4);

    // A second layer and one long frame: events of both layers come out in time order.
    auto c = std::make_shared<AnimatorController>("Layers");
    c->AddState("slow", 1.0f).Event(0.1f, "A").Event(0.3f, "C");
    engine::AnimatorLayer& fx = c->AddLayer("FX");
    fx.states.emplace_back().name = "glow";
    fx.states.back().Event(0.2f, "B").Event(0.05f, "First");
    AnimatorController::Register(c);
    Animator* two = engine::GameObject::Create("two")->AddComponent<Animator>("Layers");
    std::vector<std::string> order;
    for (const char* fn : {"A", "B", "C", "First"})
        two->AddEventHandler(fn, [&order, name = std::string(fn)] { order.push_back(name); });
    host().SetFrameSeconds(0.3);
    host().RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"First", "A", "B", "C"}));
    EXPECT_EQ(two->layerCount(), 2);
    EXPECT_TRUE(two->GetCurrentAnimatorStateInfo(1).IsName("FX.glow"));
    EXPECT_EQ(two->CurrentStateName(1), "glow");
    EXPECT_EQ(two->CurrentStateName(2), "") << "no such layer";
    EXPECT_EQ(two->CurrentNormalizedTime(-1), 0.0f);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATime) {
    Record(m_anim, "Lift");
    Record(m_anim, "ShooterDust");
    m_anim->Play("ShooterTranslate");
    host().RunFrames(12);
    m_anim->Play("ShooterTranslate");  // already playing: it goes on
    host().RunFrame();
    EXPECT_NEAR(Info().normalizedTime, (13.0f / 60.0f) / 0.6f, 1e-5);
    EXPECT_EQ(m_fired.size(), 1u);

    m_anim->Play("ShooterTranslate", -1, 0.0f);  // from the start: the event at 0 again
    host().RunFrame();
    EXPECT_EQ(m_fired.size(), 2u);

    // Starting past an event skips it; starting before another fires that one.
    m_anim->Play("ShooterTranslate", 0, 0.5f);  // 0.3 s in
    host().RunFrames(6);
    EXPECT_EQ(m_fired.back(), "ShooterDust");
    EXPECT_EQ(m_fired.size(), 3u);
}

TEST_F(AnimatorTest, TriggersWaitForATransitionThatUsesThem) {
    Animator* ind = engine::GameObject::Create("indicator")->AddComponent<Animator>("Indicator");
    Record(ind, "Hidden");
    host().RunFrame();
    EXPECT_TRUE(ind->GetCurrentAnimatorStateInfo(0).IsName("intro"));
    ind->SetTrigger("outro");  // nothing leaves "intro" on it: it waits
    host().RunFrames(10);
    EXPECT_TRUE(ind->GetCurrentAnimatorStateInfo(0).IsName("intro"));
    EXPECT_TRUE(ind->IsTriggerSet("outro"));
    host().RunFrames(25);  // intro ends into idle, where the trigger applies
    EXPECT_TRUE(ind->GetCurrentAnimatorStateInfo(0).IsName("outro"));
    EXPECT_FALSE(ind->IsTriggerSet("outro"));
    host().RunFrames(30);
    EXPECT_EQ(m_fired, std::vector<std::string>{"Hidden"});
    EXPECT_GT(ind->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f);

    // From any state; a reset trigger does nothing.
    ind->SetTrigger("fade_out");
    ind->ResetTrigger("fade_out");
    host().RunFrame();
    EXPECT_TRUE(ind->GetCurrentAnimatorStateInfo(0).IsName("outro"));
    ind->SetTrigger("fade_out");
    host().RunFrame();
    EXPECT_TRUE(ind->GetCurrentAnimatorStateInfo(0).IsName("fade_out"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHoldsIt) {
    Record(m_anim, "SwapBalls");
    m_anim->setSpeed(0.0f);
    m_anim->Play("Shooter_SwapBalls");
    host().RunFrames(60);
    EXPECT_TRUE(Info().IsName("Shooter_SwapBalls"));
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
    EXPECT_TRUE(m_fired.empty());
    m_anim->setSpeed(2.0f);
    host().RunFrames(8);  // 16/60 s of state time
    EXPECT_EQ(m_fired.size(), 1u);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorsStandStillAndRestartWhenBack) {
    m_anim->Play("ShooterTranslate");
    host().RunFrames(6);
    m_anim->setEnabled(false);
    host().RunFrames(30);
    EXPECT_NEAR(Info().normalizedTime, 0.1f / 0.6f, 1e-5);
    m_anim->setEnabled(true);
    host().RunFrame();
    EXPECT_TRUE(Info().IsName("Shooter_idle"));  // back in its default state

    m_anim->Play("ShooterTranslate");
    host().RunFrame();
    m_go->SetActive(false);
    host().RunFrames(30);
    EXPECT_TRUE(Info().IsName("ShooterTranslate"));
    m_go->SetActive(true);
    m_anim->Play("Shooter_SwapBalls");  // asked for while coming back: still played
    host().RunFrame();
    EXPECT_TRUE(Info().IsName("Shooter_SwapBalls"));
}

TEST_F(AnimatorTest, UnknownStatesPlayForTheDefaultLengthAndClipLengthsComeFromTheTable) {
    m_anim->Play("CurentBall_in");
    EXPECT_TRUE(m_log->Contains("CurentBall_in"));
    host().RunFrames(30);
    EXPECT_TRUE(Info().IsName("CurentBall_in"));
    EXPECT_NEAR(Info().normalizedTime, 0.5f / engine::AnimatorState::kDefaultLength, 1e-4);

    auto c = m_anim->runtimeAnimatorController();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->ClipLength("Shooter_SwapBalls"), 0.5f);
    EXPECT_FLOAT_EQ(c->ClipLength("CurentBall_in"), 0.0f);
    EXPECT_EQ(c->animationClips().size(), 4u);

    // By full path and by hash.
    m_anim->Play("Base Layer.ShooterTranslate");
    host().RunFrame();
    EXPECT_TRUE(Info().IsName("ShooterTranslate"));
    m_anim->Play(Animator::StringToHash("Base Layer.Spin"));
    host().RunFrame();
    EXPECT_TRUE(Info().IsName("Spin"));
    EXPECT_TRUE(m_anim->HasState(0, Animator::StringToHash("Spin")));
    EXPECT_FALSE(m_anim->HasState(0, Animator::StringToHash("Nope")));
}

TEST_F(AnimatorTest, ControllerRegisteredLaterIsPickedUp) {
    Animator* late = engine::GameObject::Create("late")->AddComponent<Animator>("Later");
    EXPECT_TRUE(m_log->Contains("Later"));
    host().RunFrame();
    EXPECT_TRUE(late->GetCurrentAnimatorStateInfo(0).name.empty());
    AnimatorController::Define("Later")->AddState("appear", 0.4f);
    host().RunFrame();
    EXPECT_TRUE(late->GetCurrentAnimatorStateInfo(0).IsName("appear"));
}

TEST_F(AnimatorTest, HandlersMayThrowOrDestroyTheAnimator) {
    int after = 0;
    m_anim->AddEventHandler("Lift", [] { throw std::runtime_error("boom"); });
    m_anim->AddEventHandler("Lift", [&] { ++after; });
    m_anim->Play("ShooterTranslate");
    host().RunFrame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 1);

    // An event nobody handles is reported once per animator.
    Animator* other = engine::GameObject::Create("o")->AddComponent<Animator>("Shooter");
    other->Play("Spin");
    m_log->Clear();
    host().RunFrames(30);
    int count = 0;
    for (const std::string& m : m_log->messages()) count += m.find("'Tick'") != std::string::npos;
    EXPECT_EQ(count, 1);
}

TEST_F(AnimatorTest, EventsAfterADestroyingHandlerDoNotFire) {
    int dust = 0;
    m_anim->AddEventHandler("Lift", [this] { engine::Object::Destroy(m_go); });
    m_anim->AddEventHandler("ShooterDust", [&] { ++dust; });
    m_anim->setSpeed(2.0f);
    m_anim->Play("ShooterTranslate");
    engine::Ref<engine::GameObject> go(m_go);
    host().SetFrameSeconds(0.25);  // one advance crosses both 0 and 0.4 s
    host().RunFrame();
    EXPECT_FALSE(go);
    EXPECT_EQ(dust, 0);
    host().RunFrames(3);
    EXPECT_EQ(dust, 0);
}
