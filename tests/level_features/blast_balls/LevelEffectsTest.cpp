// The level's effects: the lightning bolt's envelope, drawing and life, the light burst, the
// camera shaker and its zoom, the particle magnet, and the particle pool with its player.
#include <cmath>
#include <set>

#include "BlastTest.h"
#include "core/pool/ObjectPool.h"
#include "engine/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level_features/ParticlePlayer.h"
#include "level_features/ParticlePool.h"
#include "level_features/WCameraShaker.h"
#include "level_features/WLightSpecialEffect.h"
#include "level_features/WLineRendererBolt.h"
#include "level_features/WParticleMagnet.h"
#include "engine/StaticState.h"

namespace blast_test {
namespace {

using engine::GameObject;
using engine::Vector3;

using LevelEffects = BlastTest;

// The envelope is a triangle of whole steps: it climbs by one to (count - 1) / 2, rounded down,
// comes back to 0 and starts over. Nine points peak at 4 on index 4 and end on 0. A tenth point
// does not raise the peak; it begins the next rise, so its value is 1.
TEST(BoltEnvelope, RisesToTheMiddleAndFallsBackRepeatingFromTheStart) {
    EXPECT_EQ(WLineRendererBolt::MakeSineArray(9), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0}));
    EXPECT_EQ(WLineRendererBolt::MakeSineArray(10), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}))
        << "the last point wiggles again";
    EXPECT_EQ(WLineRendererBolt::MakeSineArray(3), (std::vector<int>{0, 1, 0}));
    // A single point has no rise at all, so the half length is 0; this and the empty case below
    // hold the edge counts to a plain result.
    EXPECT_EQ(WLineRendererBolt::MakeSineArray(1), (std::vector<int>{0}));
    EXPECT_TRUE(WLineRendererBolt::MakeSineArray(0).empty());
}

class Bolt : public BlastTest {
protected:
    // A bolt of two strokes at the origin, switched on once its fields are set.
    WLineRendererBolt* MakeBolt(bool tutorial) {
        GameObject* go = GameObject::Create("Bolt");
        // Inactive while its fields are filled in, because switching it on is what makes the bolt
        // look up its target, which depends on the tutorial flag.
        go->SetActive(false);
        auto* bolt = go->AddComponent<WLineRendererBolt>();
        bolt->tutorial = tutorial;
        // Ziggz is the number of points of each stroke; the stroke test below relies on 9, both
        // for positionCount and for its step along the line.
        bolt->Ziggz = 9;
        bolt->Scale = 2.0f;
        bolt->Speed = 3.0f;
        for (int i = 0; i < 2; ++i)
            bolt->electricBolts.emplace_back(GameObject::Create("Stroke", go->transform())->AddComponent<engine::LineRenderer>());
        bolt->electroBall = GameObject::Create("ElectroBall", go->transform());
        bolt->ballExplosionSpecial = &burst;
        go->SetActive(true);
        return bolt;
    }
    // Owned by the fixture, so it outlives the bolts that take its address: TearDown runs before
    // the fixture's members are destroyed. A copy made from it is named "BoltBurst(Clone)", the
    // name the life test searches for.
    engine::Template burst{"BoltBurst", [] { return GameObject::Create("BoltBurst"); }};
};

// The target has to exist before MakeBolt, since a level bolt finds it by name while being
// switched on. The bolt itself stays at the origin, which is why the expected straight line is
// just the target's position scaled down.
TEST_F(Bolt, EachStrokeRunsFromTheTargetToTheBoltWithinItsEnvelope) {
    GameObject* target = GameObject::Create(WLineRendererBolt::kTargetName);
    target->transform()->setPosition({2.0f, 3.0f, 0.0f});
    WLineRendererBolt* bolt = MakeBolt(false);
    EXPECT_EQ(bolt->target.get(), target);
    host().RunFrames(3);
    for (auto& ref : bolt->electricBolts) {
        engine::LineRenderer* line = ref.get();
        ASSERT_EQ(line->positionCount(), 9);
        const Vector3 first = line->GetPosition(0);
        EXPECT_NEAR(first.x, 2.0f, 1e-5f);
        EXPECT_NEAR(first.y, 3.0f, 1e-5f);
        for (int j = 0; j < 9; ++j) {
            // The step is j / 9, not j / 8, so the last point stops short of the bolt: for j = 8
            // it lies at (2/9, 3/9), not at the origin.
            const float along = float(j) / 9.0f;
            const Vector3 straight{2.0f - 2.0f * along, 3.0f - 3.0f * along, 0.0f};
            const Vector3 p = line->GetPosition(j);
            // A point may stray on each axis by Scale * pointStep times its envelope value. In the
            // middle (j = 4) that is 2 * 4 = 8 point steps, at both ends 0, where only the small
            // rounding slack is left and the stroke is pinned to the line.
            const float reach = bolt->Scale * bolt->pointStep * float(bolt->sineArray[size_t(j)]) + 1e-4f;
            EXPECT_LE(std::fabs(p.x - straight.x), reach) << j;
            EXPECT_LE(std::fabs(p.y - straight.y), reach) << j;
        }
        EXPECT_GE(line->startWidth(), 0.1f);
        EXPECT_LE(line->startWidth(), 1.7f);
        EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
        EXPECT_NEAR(line->endColor().r, 0.0f, 1e-4f);
        EXPECT_NEAR(line->endColor().g, 1.0f, 1e-4f);
        EXPECT_GE(line->startColor().a, 0.3f - 1e-4f);
        EXPECT_EQ(line->sortingOrder(), 20);
    }
    // The ball is a child of the bolt, so its local position is its offset from the bolt. Both
    // axes are held to the one rangeX.
    const Vector3 jitter = bolt->electroBall->transform()->localPosition();
    EXPECT_LE(std::fabs(jitter.x), bolt->rangeX);
    EXPECT_LE(std::fabs(jitter.y), bolt->rangeX);
}

// The two advances bracket the level bolt's life: still there at 1.4 s, gone by 1.6 s with its
// burst left behind. The tutorial bolt is checked at 3.6 s, well past that time.
TEST_F(Bolt, ALevelBoltLeavesABurstAfterItsTimeAndATutorialBoltStays) {
    GameObject::Create(WLineRendererBolt::kTargetName);
    // A Ref can still be asked whether its object lives after the object is destroyed, which a raw
    // pointer cannot. This local hides the fixture's own level inside the test.
    engine::Ref<GameObject> level = MakeBolt(false)->gameObject();
    GameObject* aim = GameObject::Create("TutorialAim");
    // An object with the target's name is in the scene at this point, so the null target shows
    // that a tutorial bolt does not take it by itself.
    WLineRendererBolt* tutorialBolt = MakeBolt(true);
    EXPECT_EQ(tutorialBolt->target.get(), nullptr) << "the overlay aims a tutorial bolt";
    tutorialBolt->target = aim;
    engine::Ref<GameObject> tutorial = tutorialBolt->gameObject();
    host().AdvanceSeconds(1.4);
    EXPECT_TRUE(level.alive());
    EXPECT_EQ(GameObject::Find("BoltBurst(Clone)"), nullptr);
    host().AdvanceSeconds(0.2);
    EXPECT_FALSE(level.alive());
    EXPECT_NE(GameObject::Find("BoltBurst(Clone)"), nullptr);
    host().AdvanceSeconds(2.0);
    EXPECT_TRUE(tutorial.alive());
}

// The burst must outlast the ten single frames, as its lights are read after each one, and be gone
// half a second later. From then on only the Ref may be used, not go or light.
TEST_F(LevelEffects, ALightBurstShowsThreeOfItsLightsEachFrameAndGoesAfterItsTime) {
    GameObject* go = GameObject::Create("LightBurst");
    go->SetActive(false);
    auto* light = go->AddComponent<WLightSpecialEffect>();
    for (int i = 0; i < 10; ++i) light->SpecialLightEffects.emplace_back(GameObject::Create("Light", go->transform()));
    go->SetActive(true);
    engine::Ref<GameObject> burst = go;
    std::set<GameObject*> everShown;
    for (int frame = 0; frame < 10; ++frame) {
        host().RunFrames(1);
        int shown = 0;
        for (auto& l : light->SpecialLightEffects)
            if (l->activeSelf()) {
                ++shown;
                everShown.insert(l.get());
            }
        EXPECT_EQ(shown, 3) << "frame " << frame;
    }
    // Had the same three lights been picked in every frame, the set would hold exactly 3.
    EXPECT_GT(everShown.size(), 3u) << "the lights shown change from frame to frame";
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(burst.alive());
}

TEST_F(LevelEffects, ACameraShakeLeavesThePictureAsItIs) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->setPosition({0, 0, -10});
    GameObject* background = GameObject::Create("BackgroundRoot");
    // Gives the shaker a real background, so an unchanged scale means the shake left it alone and
    // not that there was nothing to scale.
    resources->BkgRoot = background->transform();
    WCameraShaker::ShakeCamera(resources->cameraShaker, 1);
    // A missing shaker is accepted as well and changes nothing.
    WCameraShaker::ShakeCamera(nullptr, 1);
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(camera->transform()->position(), (Vector3{0, 0, -10}));
    EXPECT_EQ(background->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(LevelEffects, TheManualZoomSwellsTheBackgroundOrLetsItSettleThenPutsItBack) {
    GameObject* background = GameObject::Create("BackgroundRoot");
    resources->BkgRoot = background->transform();
    auto* shaker = resources->cameraShaker->GetComponent<WCameraShaker>();
    // The zoom routine is started directly, because ShakeCamera leaves the background's scale as
    // it is.
    shaker->StartRoutine(shaker->CameraManualZoom(1));
    // 0.06 s falls inside the swell; the further 0.1 s takes it past the end, where the scale must
    // be back at exactly 1.
    host().AdvanceSeconds(0.06);
    const float swell = background->transform()->localScale().x;
    EXPECT_GT(swell, 1.0f);
    EXPECT_LE(swell, 1.05f);
    host().AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 1.0f);

    shaker->StartRoutine(shaker->CameraManualZoom(2));
    // Just one frame, since the scale sinks from the start and would soon drop below 1.04.
    host().RunFrames(1);
    EXPECT_GT(background->transform()->localScale().x, 1.04f) << "settling starts from the swell";
    host().AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 1.0f);

    // A scale of 2 tells doing nothing apart from putting the background back, which would leave
    // 1.
    background->transform()->setLocalScale({2, 2, 1});
    shaker->StartRoutine(shaker->CameraManualZoom(3));
    host().AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 2.0f) << "other zooms do nothing";
}

// The pull has the same strength at any distance tried here: force 2 over 1 s changes the speed by
// 2, whether the target is 2 or 3 units away. The local particles are at world x 5 and the target
// at 3, giving -2. If their local position 0 were taken for a world one, the result would be +2
// and the case would fail.
TEST_F(LevelEffects, TheMagnetPullsLiveParticlesTowardItsTargetFromWhereTheyAreInTheWorld) {
    GameObject* target = GameObject::Create("MagnetTarget");
    target->transform()->setPosition({3, 0, 0});
    struct Case {
        engine::ParticleSystemSimulationSpace space;
        Vector3 systemAt;
        float expectedVx;
    };
    // A local system at x 5 has its particles (at its own origin) right of the target.
    for (Case c : {Case{engine::ParticleSystemSimulationSpace::Local, {5, 0, 0}, -2.0f},
                   Case{engine::ParticleSystemSimulationSpace::World, {5, 0, 0}, 2.0f}}) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->setPosition(c.systemAt);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // Neither autoplay nor a rate, so Emit alone makes particles; with a start speed of 0, all
        // the velocity found later comes from the magnet.
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = c.space;
        ps->main.startSpeed = 0.0f;
        ps->main.startLifetime = 10.0f;
        ps->shape.shapeType = engine::ParticleSystemShapeType::Point;
        ps->emission.rateOverTime = 0.0f;
        auto* magnet = go->AddComponent<WParticleMagnet>();
        magnet->target = target->transform();
        magnet->force = 2.0f;
        ps->Emit(4);
        if (c.space == engine::ParticleSystemSimulationSpace::World) {
            // World particles are where they were emitted from: put them at the origin.
            std::vector<engine::Particle> parts;
            ps->GetParticles(parts);
            for (auto& p : parts) p.position = {0, 0, 0};
            // The vector holds copies, so the moved particles must be written back. Left at x 5
            // they would give -2, just like the local case; from 0 they are pulled the other way,
            // to +2.
            ps->SetParticles(parts);
        }
        // Called by hand with a step of one second and no frame run, so the particles do not move
        // before they are read.
        magnet->Pull(1.0f);
        std::vector<engine::Particle> after;
        ASSERT_EQ(ps->GetParticles(after), 4);
        for (const auto& p : after) {
            EXPECT_NEAR(p.velocity.x, c.expectedVx, 1e-4f);
            EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
        }
        engine::Object::Destroy(go);
    }
}

TEST_F(LevelEffects, ASwitchedOffMagnetOrOneAtItsTargetLeavesParticlesAlone) {
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 10.0f;
    // The later target lies straight above, so gravity has to be out of the vertical speed that is
    // checked.
    ps->main.gravityModifier = 0.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Point;
    ps->emission.rateOverTime = 0.0f;
    auto* magnet = go->AddComponent<WParticleMagnet>();
    // The particles sit exactly on the target, where the direction has zero length; dividing by
    // that length would give a velocity that is not a number and fail the comparison.
    magnet->target = go->transform();
    magnet->force = 5.0f;
    ps->Emit(3);
    magnet->Pull(1.0f);
    std::vector<engine::Particle> parts;
    ps->GetParticles(parts);
    for (const auto& p : parts) EXPECT_EQ(p.velocity, (Vector3{0, 0, 0})) << "no direction at the target";
    GameObject* away = GameObject::Create("Away");
    away->transform()->setPosition({0, 4, 0});
    magnet->target = away->transform();
    magnet->activate = false;
    // From here on the magnet works through its own frame update instead of a direct Pull, and
    // that is what activate switches off and on.
    host().RunFrames(5);
    ps->GetParticles(parts);
    for (const auto& p : parts) EXPECT_NEAR(p.velocity.y, 0.0f, 1e-5f);
    magnet->activate = true;
    host().RunFrames(5);
    ps->GetParticles(parts);
    for (const auto& p : parts) EXPECT_GT(p.velocity.y, 0.0f);
}

class Particles : public BlastTest {
protected:
    void SetUp() override {
        BlastTest::SetUp();
        pool = GameObject::Create("ParticlePool")->AddComponent<ParticlePool>();
    }
    void TearDown() override {
        // Static state is reset while the level still exists; the base TearDown drops it
        // afterwards.
        engine::StaticState::ResetAll();
        BlastTest::TearDown();
    }
    // Sparks emitted for 0.1 s that live 0.6 s.
    engine::Template sparks{"Sparks", [] {
        GameObject* go = GameObject::Create("Sparks");
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        // A looping system would keep emitting, and the player would never find its particles
        // gone.
        ps->main.loop = false;
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.6f;
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {{0.0f, 5}};
        go->AddComponent<ParticlePlayer>()->MainParticle = ps;
        return go;
    }};
    ParticlePool* pool = nullptr;
};

TEST_F(Particles, APooledEffectGoesBackWhenItsParticlesHaveDiedNotWhenEmittingStops) {
    pool->CreatePool(&sparks, 2);
    EXPECT_EQ(ObjectPool::CountPooled(&sparks), 2);
    ParticlePlayer* player = pool->PlayParticle(&sparks, {1, 2, 0}, true);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->CreatedFromPool);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(player->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(ObjectPool::CountSpawned(&sparks), 1);
    // 0.4 s lies between the end of emission (0.1 s) and the death of the sparks (0.6 s); the next
    // advance brings the total to 1 s, past both.
    host().AdvanceSeconds(0.4);
    EXPECT_TRUE(player->isPlaying) << "emission ended at 0.1 s but the sparks still show";
    EXPECT_EQ(ObjectPool::CountSpawned(&sparks), 1);
    host().AdvanceSeconds(0.6);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(ObjectPool::CountSpawned(&sparks), 0);
    EXPECT_EQ(ObjectPool::CountPooled(&sparks), 2);
    // Another copy of the same effect, asked for through a player.
    ParticlePlayer* again = pool->PlayParticle(player, {0, 0, 0}, false);
    ASSERT_NE(again, nullptr);
    // With false as the last argument the copy is handed out but not started; the caller has to
    // play it.
    EXPECT_FALSE(again->isPlaying);
    again->Play();
    // No frame runs before the count is read, so the return to the pool must happen inside the
    // call.
    again->HardStop();
    EXPECT_EQ(ObjectPool::CountSpawned(&sparks), 0) << "a hard stop hands it back at once";
}

TEST_F(Particles, AnEffectMadeOutsideThePoolRemovesItselfWhenDone) {
    GameObject* go = engine::Instantiate(sparks, {0, 0, 0}, engine::Quaternion::identity());
    engine::Ref<GameObject> ref = go;
    ParticlePlayer* player = go->GetComponent<ParticlePlayer>();
    player->Play();
    // Lets the burst come out before the stop; otherwise there would be no particles to wait for.
    host().RunFrames(2);
    player->SoftStop();
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(ref.alive()) << "a soft stop waits for the particles";
    // 0.9 s since the stop in all, longer than the sparks' 0.6 s life.
    host().AdvanceSeconds(0.6);
    EXPECT_FALSE(ref.alive());
}

TEST_F(Particles, ThePoolIsTheOneInstanceAndHandsOutRisingSeeds) {
    EXPECT_EQ(ParticlePool::Instance(), pool);
    // Starting below two billion leaves a 32-bit seed more than two billion steps before it would
    // wrap to 0.
    EXPECT_LT(pool->RandomSeed, 2000000000u);
    const uint32_t seed = pool->GetRandomSeed();
    EXPECT_EQ(pool->GetRandomSeed(), seed + 1);
    // The cast picks the template overload; a bare nullptr would fit the player overload equally
    // well and not compile.
    EXPECT_EQ(pool->PlayParticle(static_cast<engine::Template*>(nullptr), {0, 0, 0}, true), nullptr);
    engine::Object::Destroy(pool->gameObject());
    // The destroyed pool is given a frame to go; after that Instance must answer null, not a stale
    // pointer.
    host().RunFrames(1);
    EXPECT_EQ(ParticlePool::Instance(), nullptr);
}

}  // namespace
}  // namespace blast_test
