// Particle emitters: emission over time and bursts, lifetimes, the end of a one-shot
// emitter, stopping, world-space particles staying behind, and trigger colliders.
#include <gtest/gtest.h>

#include "engine/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ParticleTest : public testing_support::EngineTest {
protected:
    ParticleSystem* Emitter(bool loop, float duration) {
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = loop;
        ps->main.duration = duration;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 1.0f;
        return ps;
    }
    // An emitter that emits only when told to, with a one-unit box collider as a trigger at the
    // particles' birthplace.
    ParticleSystem* TriggeredStillEmitter(BoxCollider2D*& box) {
        ParticleSystem* ps = Emitter(true, 5);
        ps->emission.rateOverTime = 0;
        ps->main.startSpeed = 0.0f;
        GameObject* wall = GameObject::Create("wall");
        box = wall->AddComponent<BoxCollider2D>();
        box->setSize({1, 1});
        ps->trigger.enabled = true;
        return ps;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndDropsParticlesAtTheEndOfTheirLife) {
    ParticleSystem* ps = Emitter(true, 5);
    ps->emission.rateOverTime = 60;
    host().RunFrames(15);  // a quarter second
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    host().RunFrames(60);
    // At steady state: rate times lifetime.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());  // its particles are still out
    host().RunFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, OneShotBurstEndsAfterItsDuration) {
    ParticleSystem* ps = Emitter(false, 0.5f);
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 12}, {0.25f, 5}};
    host().RunFrame();
    EXPECT_EQ(ps->particleCount(), 12);
    host().AdvanceSeconds(0.26);
    EXPECT_EQ(ps->particleCount(), 17);
    host().AdvanceSeconds(0.3);
    EXPECT_FALSE(ps->isPlaying());
    host().AdvanceSeconds(0.6);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    host().RunFrame();
    EXPECT_EQ(ps->particleCount(), 12);  // a fresh cycle bursts again
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    ParticleSystem* ps = Emitter(true, 5);
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 0;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(3);
    ps->transform()->setPosition({5, 0, 0});
    std::vector<Particle> ps0;
    ps->GetParticles(ps0);
    ASSERT_EQ(ps0.size(), 3u);
    EXPECT_NEAR(ps->WorldBounds().center().x, 0, 0.2);
    // Local ones follow it.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    EXPECT_NEAR(ps->WorldBounds().center().x, 5, 0.2);
}

TEST_F(ParticleTest, TriggerCollidersKillParticlesInside) {
    BoxCollider2D* box = nullptr;
    ParticleSystem* ps = TriggeredStillEmitter(box);
    ps->trigger.colliders.emplace_back(box);
    ps->Emit(5);
    host().RunFrame();
    EXPECT_EQ(ps->particleCount(), 0);
    box->transform()->setPosition({10, 0, 0});
    ps->Emit(5);
    host().RunFrame();
    EXPECT_EQ(ps->particleCount(), 5);
}

// The trigger list may change between steps: a box put in a circle's place is tested as a
// box, a circle put back as a circle, and a list grown or shrunk keeps each entry's kind.
TEST_F(ParticleTest, TriggerCollidersSwappedInTheListAreTestedAsWhatTheyAre) {
    // A box over the particles kills them; a small circle beside them does not.
    BoxCollider2D* box = nullptr;
    ParticleSystem* ps = TriggeredStillEmitter(box);
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->setPosition({3, 0, 0});
    auto* circle = zone->AddComponent<CircleCollider2D>();
    circle->setRadius(0.3f);
    struct Step {
        const char* what;
        std::vector<Collider2D*> list;
        int left;
    };
    const Step steps[] = {
        {"the circle alone", {circle}, 5},
        {"the box in its place", {box}, 0},
        {"the circle back", {circle}, 5},
        {"the circle, then the box after it", {circle, box}, 0},
        {"the box dropped again", {circle}, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ps->Clear();
        ps->trigger.colliders.clear();
        for (Collider2D* c : step.list) ps->trigger.colliders.emplace_back(c);
        ps->Emit(5);
        host().RunFrame();
        EXPECT_EQ(ps->particleCount(), step.left);
    }
}

// A circle trigger kills by its world centre (offset and parents' moves and scales included)
// and its radius scaled by the larger axis; a collider that is switched off, inactive or gone
// kills nothing, and one of them listed first does not hide a usable circle behind it.
TEST_F(ParticleTest, CircleTriggersKillByTheirWorldCentreAndScaledRadius) {
    struct Case {
        const char* what;
        Vector3 parentScale, localPosition;
        Vector2 offset;
        float radius;
        bool enabled, listAfterUnusable;
        int left;
    };
    // The particles start within 0.1 of the emitter at the origin.
    const Case cases[] = {
        {"circle beside the particles", {1, 1, 1}, {0.5f, 0, 0}, {0, 0}, 0.3f, true, false, 5},
        {"the same circle scaled twice", {2, 2, 1}, {0.25f, 0, 0}, {0, 0}, 0.3f, true, false, 0},
        {"scaled on one axis only", {1, 2, 1}, {0.5f, 0, 0}, {0, 0}, 0.3f, true, false, 0},
        {"moved over them by its offset", {1, 1, 1}, {10, 0, 0}, {-10, 0}, 0.3f, true, false, 0},
        {"over them, switched off", {1, 1, 1}, {0, 0, 0}, {0, 0}, 0.3f, false, false, 5},
        {"over them, after a gone and an inactive collider", {1, 1, 1}, {0, 0, 0}, {0, 0}, 0.3f, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Emitter(true, 5);
        ps->emission.rateOverTime = 0;
        ps->main.startSpeed = 0.0f;
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->setLocalScale(c.parentScale);
        GameObject* zone = GameObject::Create("zone");
        zone->transform()->SetParent(parent->transform(), false);
        zone->transform()->setLocalPosition(c.localPosition);
        auto* circle = zone->AddComponent<CircleCollider2D>();
        circle->setRadius(c.radius);
        circle->setOffset(c.offset);
        circle->setEnabled(c.enabled);
        ps->trigger.enabled = true;
        if (c.listAfterUnusable) {
            GameObject* gone = GameObject::Create("gone");
            ps->trigger.colliders.emplace_back(gone->AddComponent<CircleCollider2D>());
            Object::Destroy(gone);
            GameObject* hidden = GameObject::Create("hidden");
            auto* box = hidden->AddComponent<BoxCollider2D>();
            box->setSize({5, 5});
            hidden->SetActive(false);
            ps->trigger.colliders.emplace_back(box);
        }
        ps->trigger.colliders.emplace_back(circle);
        host().RunFrame();  // the gone collider goes
        ps->Emit(5);
        host().RunFrame();
        EXPECT_EQ(ps->particleCount(), c.left);
        Object::Destroy(ps->gameObject());
        Object::Destroy(parent);
        host().RunFrame();
    }
}

TEST_F(ParticleTest, PausedAndInactiveEmittersDoNotAdvance) {
    ParticleSystem* ps = Emitter(true, 5);
    ps->emission.rateOverTime = 60;
    host().RunFrames(6);
    int n = ps->particleCount();
    ps->Pause();
    host().RunFrames(6);
    EXPECT_EQ(ps->particleCount(), n);
    ps->Play();
    ps->gameObject()->SetActive(false);
    host().RunFrames(6);
    EXPECT_EQ(ps->particleCount(), n);
    ps->gameObject()->SetActive(true);
    host().RunFrames(6);
    EXPECT_GT(ps->particleCount(), n);
}

}  // namespace
