// The chakra meter: a crystal on the display that fills as the player destroys balls (on levels
// whose chakra speed is not 0). Full, it stops the chains, locks the booster buttons and sends a
// chakra fire ball into the shooter's ball; once that is fired the meter drains to empty.
// Its animations call the meter back (the fire ball's creation, the chains' stop) by event.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/StaticState.h"

namespace engine {
class Animator;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class WChakraNew : public engine::Component {
public:
    enum class ChakraStates : int { INCREASING = 0, NOMOVING = 1, DECREASINGTOZERO = 2, NOCHAKRA = 3, WAITINGFORSHOT = 4 };

    // The meter's animator table and its states.
    static constexpr const char* kControllerName = "ChakraMeter";
    static constexpr const char* kIdle = "CharkaKristal_Idle";
    static constexpr const char* kFull = "CharkaKristal_Full";
    static constexpr const char* kFusion = "CharkaKristal_Fusion";
    static constexpr const char* kCharged = "CharkaKristal_Charged";
    static constexpr const char* kExplosion = "CharkaKristal_Explosion";
    // A charge flows in over this many frames (the last one only ends the flow).
    static constexpr float kChargeFrames = 7.0f;
    static constexpr float kDrainPerFrame = 0.03f;
    static constexpr float kFlightSeconds = 0.45f;
    static constexpr float kBallLeftSeconds = 3.0f;
    static constexpr float kTutorialDelay = 0.7f;

    static inline ChakraStates currentState = ChakraStates::NOCHAKRA;
    static inline float currentProgress = 0.0f;
    // The fire ball has been shot (the shooter sets it).
    static inline bool ShootHappened = false;

    // The meter of the scene while it exists.
    static WChakraNew* instance() { return s_instance.get(); }
    // Destroyed balls feed the meter; without one nothing happens.
    static void ActionHappenedStatic(int count);

    engine::Ref<engine::ui::RectTransform> ProgressLevel;
    engine::Ref<engine::ui::Image> bubblesMask;
    engine::Ref<engine::GameObject> Fusion;
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<engine::GameObject> SpeedUpIcon;
    const engine::Template* ChakraScreenShadow = nullptr;
    // Where the magnet particles fly to (an object in the world with a collider).
    engine::Ref<engine::GameObject> magnetTarget;
    float transition = 0.0f;
    float speedIncrease = 0.0f;
    float chargeLeft = 0.0f;
    float chargeStep = 0.0f;
    engine::Ref<engine::GameObject> chakraBall;
    engine::Ref<engine::GameObject> screenShadows;
    engine::Ref<engine::Animator> animator;
    float maskHeight = 150.0f;
    float progressTravel = 213.0f;
    float maskWidth = 122.7f;

    void AddCharge(int count);
    // The speed-up reward: half a meter at once.
    void ShowSpeedUpIcon();
    void ScaleMask();
    // One frame of the meter.
    void Step();

    // Operations the meter's animations call.
    void CreateChakraBall();
    void OnFusionAnimEnd();
    void StopBalls2();
    void MoveBalls();
    void StopBalls() {}
    engine::Routine PutChakraIntoShooter();
    engine::Routine StopAllBallsAfterNonLinearBhv();
    engine::Routine ShowTutorial();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    void Play(const char* state);
    void BecomeFull();
    bool m_started = false;
    bool m_endReleased = false;
    static inline engine::Ref<WChakraNew> s_instance;
};

TAMRIK_RESET_STATICS(WChakraNew);

}  // namespace tamrik
