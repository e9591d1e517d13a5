// Skeleton players: completion and custom events, queued animations with delays, cleared
// tracks, bones as attachment points.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPoser.h"
#include "support/EngineTest.h"

using engine::SkeletonData;
using engine::SkeletonPlayer;
using engine::TrackEntry;

namespace {

class SkeletonPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto chest = SkeletonData::Define("chest");
        chest->AddAnimation("xl", 0.5f).Event(0.3f, "ShowParticle", "ChestFall");
        chest->AddAnimation("dj1", 0.4f);
        chest->AddAnimation("kx1", 0.6f).Event(0.2f, "ShowParticle", "ChestBurst");
        chest->AddAnimation("kx4", 0.25f).Event(0.1f, "ShowParticle", "ChestBurst2");
        chest->AddBone("burst", 0.5f, 1.0f);
        auto shooter = SkeletonData::Define("shooter");
        shooter->AddAnimation("attack", 1.0f);
        shooter->AddAnimation("breath", 0.5f);

        m_go = engine::GameObject::Create("Chest");
        m_chest = m_go->AddComponent<SkeletonPlayer>("chest");
        m_chest->Complete.Add([this](TrackEntry& e) {
            m_log2.push_back("complete " + e.animationName());
            m_frames.push_back(engine::Time::frameCount());
        });
        m_chest->CustomEvent.Add([this](TrackEntry& e, const engine::SkeletonEventData& ev) {
            m_log2.push_back(ev.name + " " + ev.stringValue + " in " + e.animationName());
        });
    }
    void TearDown() override {
        SkeletonData::ClearRegistry();
        EngineTest::TearDown();
    }

    engine::GameObject* m_go = nullptr;
    SkeletonPlayer* m_chest = nullptr;
    std::vector<std::string> m_log2;
    std::vector<int> m_frames;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonPlayerTest, CompletionFiresOnceAtTheEndAndTheEntryStaysCurrent) {
    auto entry = m_chest->SetAnimation(0, "xl", false);
    EXPECT_EQ(m_chest->GetCurrent(0), entry);  // current at once
    EXPECT_FALSE(entry->IsComplete());
    host().RunFrames(29);
    EXPECT_EQ(m_log2, Lines{"ShowParticle ChestFall in xl"});
    EXPECT_FALSE(entry->IsComplete());
    host().RunFrame();  // 0.5 s
    EXPECT_EQ(m_log2, (Lines{"ShowParticle ChestFall in xl", "complete xl"}));
    EXPECT_EQ(m_frames, std::vector<int>{30});
    EXPECT_TRUE(entry->IsComplete());
    host().RunFrames(60);
    EXPECT_EQ(m_log2.size(), 2u);
    EXPECT_EQ(m_chest->GetCurrent(0), entry);
    EXPECT_EQ(m_chest->CurrentAnimationName(), "xl");
    EXPECT_FLOAT_EQ(m_chest->CurrentTime(), 0.5f);  // holds its last pose
}

TEST_F(SkeletonPlayerTest, LoopingEntriesCompleteAndFireTheirEventsEveryPass) {
    m_chest->SetAnimation(0, "kx4", true);
    host().RunFrames(45);  // 0.75 s: three passes of 0.25 s
    EXPECT_EQ(m_log2, (Lines{"ShowParticle ChestBurst2 in kx4", "complete kx4", "ShowParticle ChestBurst2 in kx4",
                             "complete kx4", "ShowParticle ChestBurst2 in kx4", "complete kx4"}));
    EXPECT_NEAR(m_chest->GetCurrent(0)->trackTime(), 0.75f, 1e-5);
}

TEST_F(SkeletonPlayerTest, QueuedAnimationTakesOverItsDelayAfterThePreviousStarted) {
    SkeletonPlayer* shooter = engine::GameObject::Create("Shooter")->AddComponent<SkeletonPlayer>("shooter");
    std::vector<std::string> seen;
    shooter->Complete.Add([&](TrackEntry& e) { seen.push_back(e.animationName()); });
    shooter->SetAnimation(0, "attack", false);
    auto breath = shooter->AddAnimation(0, "breath", true, 0.3f);
    EXPECT_EQ(shooter->CurrentAnimationName(), "attack");
    EXPECT_FLOAT_EQ(breath->delay(), 0.3f);
    host().RunFrames(17);
    EXPECT_EQ(shooter->CurrentAnimationName(), "attack");
    host().RunFrame();  // 0.3 s
    EXPECT_EQ(shooter->GetCurrent(0), breath);
    EXPECT_TRUE(seen.empty());  // attack was cut short: no completion
    host().RunFrames(30);
    EXPECT_EQ(seen, Lines{"breath"});
    EXPECT_NEAR(breath->trackTime(), 0.5f, 1e-5);
}

TEST_F(SkeletonPlayerTest, QueueWithoutDelayFollowsTheEndOfThePass) {
    // "kx1" once, then "kx4" looping: kx1 completes, then kx4 takes over at that moment.
    m_chest->SetAnimation(0, "kx1", false);
    auto loop = m_chest->AddAnimation(0, "kx4", true, 0.0f);
    EXPECT_FLOAT_EQ(loop->delay(), 0.6f);
    host().RunFrames(36);
    EXPECT_EQ(m_log2, (Lines{"ShowParticle ChestBurst in kx1", "complete kx1"}));
    EXPECT_EQ(m_chest->GetCurrent(0), loop);
    host().RunFrames(6);  // 0.1 s into kx4
    EXPECT_EQ(m_log2.back(), "ShowParticle ChestBurst2 in kx4");

    // Behind a looping entry, a delay of 0 waits for the end of the pass under way.
    host().RunFrames(3);  // 0.15 s into a 0.25 s pass
    auto after = m_chest->AddAnimation(0, "dj1", false, 0.0f);
    EXPECT_FLOAT_EQ(after->delay(), 0.25f);
    host().RunFrames(5);
    EXPECT_EQ(m_chest->CurrentAnimationName(), "kx4");
    host().RunFrames(1);
    EXPECT_EQ(m_chest->CurrentAnimationName(), "dj1");

    // On an empty track an added entry waits its delay before it starts.
    m_chest->ClearTrack(0);
    auto late = m_chest->AddAnimation(0, "dj1", false, 0.5f);
    EXPECT_EQ(m_chest->GetCurrent(0), late);
    host().RunFrames(30);
    EXPECT_FLOAT_EQ(late->trackTime(), 0.0f);
    host().RunFrames(6);
    EXPECT_NEAR(late->trackTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonPlayerTest, ClearedAndEmptyTracksPlayNothing) {
    m_chest->SetAnimation(0, "kx4", true);
    m_chest->AddAnimation(0, "dj1", false, 1.0f);
    host().RunFrame();
    m_chest->ClearTrack(0);
    EXPECT_EQ(m_chest->GetCurrent(0), nullptr);
    EXPECT_EQ(m_chest->CurrentAnimationName(), "");
    m_log2.clear();
    host().RunFrames(120);
    EXPECT_TRUE(m_log2.empty());  // neither the loop nor the queued entry

    auto empty = m_chest->SetEmptyAnimation(0);
    EXPECT_TRUE(empty->isEmptyAnimation());
    EXPECT_EQ(m_chest->CurrentAnimationName(), "");
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(m_chest->GetCurrent(5), nullptr);
    m_chest->ClearTrack(7);  // a track never used
}

TEST_F(SkeletonPlayerTest, ACompletionHandlerCanStartTheNextAnimation) {
    // The idle cycle: every completion plays the next idle once.
    int idles = 0;
    m_chest->Complete.Add([&](TrackEntry&) {
        m_chest->SetAnimation(0, "dj1", false);
        ++idles;
    });
    m_chest->SetAnimation(0, "xl", false);
    host().SetFrameSeconds(0.3);
    host().RunFrames(10);  // 3 s
    // xl ends at 0.5 s; each dj1 then starts on the next advance and lasts 0.4 s (two frames).
    EXPECT_EQ(m_chest->CurrentAnimationName(), "dj1");
    EXPECT_GE(idles, 4);
    EXPECT_LE(idles, 6);
}

TEST_F(SkeletonPlayerTest, UnknownAnimationsPlayForTheDefaultDuration) {
    auto e = m_chest->SetAnimation(0, "dj9", false);
    EXPECT_TRUE(m_log->Contains("dj9"));
    EXPECT_FLOAT_EQ(e->animationEnd(), engine::SkeletonAnimation::kDefaultDuration);
    host().RunFrames(60);
    EXPECT_EQ(m_log2, Lines{"complete dj9"});
    EXPECT_FLOAT_EQ(m_chest->GetAnimationDuration("kx1"), 0.6f);
    EXPECT_FLOAT_EQ(m_chest->GetAnimationDuration("dj9"), 0.0f);
}

TEST_F(SkeletonPlayerTest, BonesAreFoundInTheWorldThroughTheTransform) {
    m_go->transform()->setPosition({1.0f, 2.0f, 0.0f});
    m_go->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
    engine::Vector3 p;
    ASSERT_TRUE(m_chest->GetBoneWorldPosition("burst", p));
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FALSE(m_chest->GetBoneWorldPosition("nope", p));
    ASSERT_NE(m_chest->FindBone("burst"), nullptr);
}

TEST_F(SkeletonPlayerTest, StartingAnimationTimeScaleTintAndStandingStill) {
    engine::GameObject* go = engine::GameObject::Create("Hole");
    go->SetActive(false);
    SkeletonPlayer* hole = go->AddComponent<SkeletonPlayer>("chest");
    hole->setAnimationName("xl");
    go->SetActive(true);  // waking starts the starting animation
    ASSERT_NE(hole->GetCurrent(0), nullptr);
    EXPECT_EQ(hole->CurrentAnimationName(), "xl");

    hole->setTimeScale(2.0f);
    host().RunFrames(15);  // 0.25 s at double speed
    EXPECT_TRUE(hole->GetCurrent(0)->IsComplete());

    hole->Initialize();  // from the start again
    EXPECT_FLOAT_EQ(hole->GetCurrent(0)->trackTime(), 0.0f);
    hole->setEnabled(false);
    host().RunFrames(30);
    EXPECT_FLOAT_EQ(hole->GetCurrent(0)->trackTime(), 0.0f);

    hole->setColor(engine::Color(1.0f, 0.5f, 0.5f, 0.8f));
    EXPECT_EQ(hole->color(), engine::Color(1.0f, 0.5f, 0.5f, 0.8f));
}

TEST_F(SkeletonPlayerTest, UnsubscribedHandlersAreNotCalled) {
    int calls = 0;
    auto token = m_chest->Complete.Add([&](TrackEntry&) { ++calls; });
    m_chest->SetAnimation(0, "dj1", false);
    host().RunFrames(24);
    EXPECT_EQ(calls, 1);
    m_chest->Complete.Remove(token);
    m_chest->SetAnimation(0, "dj1", false);
    host().RunFrames(24);
    EXPECT_EQ(calls, 1);
}

// Keyed bones: poses interpolate between keys and hold outside them, move the bone's world
// position, and the poser puts them on the parts named after the bones (rest kept).
TEST_F(SkeletonPlayerTest, KeyedBonesPoseThePartsAndMoveTheBone) {
    auto rig = SkeletonData::Define("rig");
    rig->AddBone("Lid", 0.0f, 1.0f).AddBone("burst", 0.0f, 0.5f);
    engine::SkeletonAnimation& open = rig->AddAnimation("open", 1.0f);
    open.Key("Lid", 0.0f, {0, 0, 0, 1, 1, 1}).Key("Lid", 0.5f, {0, 2, -30, 1, 0.5f, 0.5f});
    open.Key("burst", 0.0f, {1, 0});

    struct Case {
        float time;
        float y, rotation, scaleY, alpha;
    };
    for (const Case& c : {Case{0.0f, 0, 0, 1, 1}, Case{0.25f, 1, -15, 0.75f, 0.75f}, Case{0.5f, 2, -30, 0.5f, 0.5f},
                          Case{0.9f, 2, -30, 0.5f, 0.5f}}) {
        const engine::BonePose p = open.PoseAt("Lid", c.time);
        EXPECT_FLOAT_EQ(p.y, c.y) << "at " << c.time;
        EXPECT_FLOAT_EQ(p.rotation, c.rotation) << "at " << c.time;
        EXPECT_FLOAT_EQ(p.scaleY, c.scaleY) << "at " << c.time;
        EXPECT_FLOAT_EQ(p.alpha, c.alpha) << "at " << c.time;
    }
    // A bone without keys in the animation rests.
    EXPECT_FLOAT_EQ(open.PoseAt("Body", 0.3f).scaleX, 1.0f);
    // Keys added out of order are kept in time order; a key at the same time replaces.
    open.Key("Lid", 0.25f, {0, 5, 0, 1, 1, 1}).Key("Lid", 0.25f, {0, 4, 0, 1, 1, 1});
    EXPECT_FLOAT_EQ(open.PoseAt("Lid", 0.25f).y, 4.0f);

    engine::GameObject* go = engine::GameObject::Create("Rig");
    auto* player = go->AddComponent<SkeletonPlayer>("rig");
    auto* poser = go->AddComponent<engine::SkeletonPoser>();
    engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
    engine::GameObject* lid = engine::GameObject::Create("Lid", body->transform());
    lid->transform()->setLocalPosition({0, 10, 0});
    std::vector<float> alphas;
    poser->applyAlpha = [&](engine::Transform*, float a) { alphas.push_back(a); };

    player->SetAnimation(0, "open", false);
    host().AdvanceSeconds(0.6);
    poser->Apply();
    EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 12.0f);  // rest 10 + 2
    EXPECT_NEAR(lid->transform()->localEulerAngles().z, 330.0f, 0.01f);
    EXPECT_FLOAT_EQ(lid->transform()->localScale().y, 0.5f);
    ASSERT_FALSE(alphas.empty());
    EXPECT_FLOAT_EQ(alphas.back(), 0.5f);
    engine::Vector3 burst;
    ASSERT_TRUE(player->GetBoneWorldPosition("burst", burst));
    EXPECT_FLOAT_EQ(burst.x, 1.0f);  // rest x 0 moved by its key
    EXPECT_FLOAT_EQ(burst.y, 0.5f);

    // Nothing playing: every part back at its rest.
    player->ClearTrack(0);
    poser->Apply();
    EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(lid->transform()->localScale().y, 1.0f);
}
