// The operations an effect's animation calls: the sound by name, stopping the animator and
// removing the effect (tutorial copies stay).
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "level/LevelSounds.h"
#include "level_features/WdestroyMeAnim.h"
#include "support/EngineTest.h"

namespace features_test {
namespace {

using namespace tamrik;

// Runs the operations that an effect's animation triggers by name, both by a direct call and
// through a small test timeline. The timeline asks for a sound, then stops the animator and
// removes the effect, and the tutorial flag decides whether the effect survives that last step.
class EffectEvents : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto timeline = engine::AnimatorController::Define("TestEffect");
        timeline->AddState("Play", 1.0f)
            .Event(0.1f, "PlaySoundClip", "VaduvorTPout")
            .Event(0.2f, "TurnOffAnimator")
            .Event(0.2f, "DestroyMeAnim");
    }
    void TearDown() override {
        // The controller is registered under its name, so it is taken out again before the base
        // class shuts the engine down.
        engine::AnimatorController::Unregister("TestEffect");
        EngineTest::TearDown();
    }
    // An effect whose animation plays from its start.
    WdestroyMeAnim* Effect(bool tutorial) {
        engine::GameObject* go = engine::GameObject::Create("Effect");
        go->AddComponent<engine::Animator>()->setController("TestEffect");
        auto* effect = go->AddComponent<WdestroyMeAnim>();
        effect->tutorial = tutorial;
        return effect;
    }
};

TEST_F(EffectEvents, TheSoundPlaysForEndingsOfTheBossTeleportName) {
    struct Case {
        const char* name;
        int plays;
    };
    // "TPout" plays because the full sound name ends with it. "XVaduvorTPout" is longer than that
    // name, and "Vaduvor" is its beginning, not its ending.
    WdestroyMeAnim* effect = Effect(true);
    for (const Case& c : {Case{"VaduvorTPout", 1}, Case{"TPout", 1}, Case{"VaduvorTPin", 0}, Case{"XVaduvorTPout", 0},
                          Case{"Vaduvor", 0}}) {
        LevelSounds::ResetStatics();
        effect->PlaySoundClip(c.name);
        EXPECT_EQ(LevelSounds::CountOf("play:VaduvorTPout"), c.plays) << c.name;
    }
}

TEST_F(EffectEvents, TheAnimationStopsItsAnimatorAndRemovesTheEffectUnlessATutorialShowsIt) {
    engine::Ref<WdestroyMeAnim> plain = Effect(false);
    engine::Ref<WdestroyMeAnim> tutorial = Effect(true);
    // Half a second passes the events at 0.1 and 0.2 but stays inside the one-second state.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorTPout"), 2) << "each effect asks for its sound";
    EXPECT_FALSE(plain.alive());
    ASSERT_TRUE(tutorial.alive());
    EXPECT_FALSE(tutorial->GetComponent<engine::Animator>()->enabled());
}

}  // namespace
}  // namespace features_test
