/*
 * Runs the chakra meter as a state machine: charges raise it, a full meter halts the chains and
 * waits for the fire ball's shot, and the shot drains it back to empty. Step advances the state
 * once per frame, while events in the meter's animations call the methods that create the fire
 * ball, stop or move the chains and open the tutorial. State, progress and ShootHappened are
 * static and shared with code outside the instance; ShootHappened is what moves a full meter on to
 * draining.
 */
#include "level_features/WChakraNew.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelManager.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/HudPoints.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WHUD.h"
#include "level/LevelLinks.h"

namespace tamrik {

void WChakraNew::ActionHappenedStatic(int count) {
    if (WChakraNew* meter = instance()) meter->AddCharge(count);
}

void WChakraNew::ResetStatics() {
    s_instance = nullptr;
    currentState = ChakraStates::NOCHAKRA;
    currentProgress = 0.0f;
    ShootHappened = false;
}

void WChakraNew::Awake() { s_instance = this; }

void WChakraNew::OnDestroy() {
    currentState = ChakraStates::NOCHAKRA;
    currentProgress = 0.0f;
}

void WChakraNew::Start() {
    WMain* main = WMain::Instance();
    speedIncrease = main ? main->currentLevel.chakraSpeedIncrease : 0.0f;
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) {
        // The animation events find their handlers by these names, so a renamed event would no
        // longer reach its method. The two routines are wrapped in StartRoutine because a plain
        // call would not run them over several frames.
        a->AddEventHandler("CreateChakraBall", std::function<void()>([this] { CreateChakraBall(); }));
        a->AddEventHandler("OnFusionAnimEnd", std::function<void()>([this] { OnFusionAnimEnd(); }));
        a->AddEventHandler("StopBalls2", std::function<void()>([this] { StopBalls2(); }));
        a->AddEventHandler("MoveBalls", std::function<void()>([this] { MoveBalls(); }));
        a->AddEventHandler("StopBalls", std::function<void()>([this] { StopBalls(); }));
        a->AddEventHandler("StopAllBallsAfterNonLinearBhv",
                           std::function<void()>([this] { StartRoutine(StopAllBallsAfterNonLinearBhv()); }));
        a->AddEventHandler("ShowTutorial", std::function<void()>([this] { StartRoutine(ShowTutorial()); }));
    }
    maskHeight = 90.0f;
    progressTravel = 213.0f;
    maskWidth = 90.0f;
    Play(kIdle);
    ScaleMask();
    m_started = true;
}

void WChakraNew::OnEnable() {
    // A meter enabled again while full has to show its full state anew; the other states are left
    // to the animator.
    if (currentState == ChakraStates::WAITINGFORSHOT) Play(kFull);
}

void WChakraNew::Play(const char* state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

// Progress 0.5 puts the level at 0.5 * 213 + 16 = 122.5 and makes the mask 45 high.
void WChakraNew::ScaleMask() {
    if (engine::ui::RectTransform* level = ProgressLevel.get())
        level->setAnchoredPosition({0.0f, currentProgress * progressTravel + 16.0f});
    if (engine::ui::Image* mask = bubblesMask.get())
        mask->rectTransform()->setSizeDelta({maskWidth, currentProgress * maskHeight});
}

void WChakraNew::AddCharge(int count) {
    // A full or draining meter ignores new charges, so the fire ball in play is not disturbed.
    if (currentState == ChakraStates::DECREASINGTOZERO || currentState == ChakraStates::WAITINGFORSHOT) return;
    // The count is scaled to a share of the meter: a speedIncrease of 10 and a count of 3 give
    // 0.3.
    const float x = speedIncrease * static_cast<float>(count) / 100.0f;
    chargeStep = x / kChargeFrames;
    // A charge still flowing in is replaced, not added to.
    chargeLeft = x;
    currentState = ChakraStates::INCREASING;
    ScaleMask();
    if (engine::GameObject* fusion = Fusion.get()) fusion->SetActive(true);
    Play(kFusion);
}

void WChakraNew::ShowSpeedUpIcon() {
    if (engine::GameObject* icon = SpeedUpIcon.get()) icon->SetActive(true);
    currentState = ChakraStates::INCREASING;
    currentProgress += 0.5f;
    ScaleMask();
    if (engine::GameObject* fusion = Fusion.get()) fusion->SetActive(true);
    Play(kFusion);
}

void WChakraNew::Update() { Step(); }

void WChakraNew::Step() {
    if (WMain::isGamePaused) return;
    WMain* main = WMain::Instance();
    // Once the level's end has come the meter stands aside: a full meter lets the chains go,
    // or the last balls would never reach the hole.
    if (WEndLevel::IsEndGame()) {
        // m_endReleased limits this to the first step after the end; it is cleared again while the
        // level is running.
        if (!m_endReleased && currentState == ChakraStates::WAITINGFORSHOT && WMain::GF() == WMain::GameFlow::STANDING)
            WMain::SetGameFlowByPowerUpActive();
        m_endReleased = true;
        return;
    }
    m_endReleased = false;
    switch (currentState) {
        case ChakraStates::INCREASING:
            // The charge is held, not lost, during a rewind or speed-up: chargeLeft stays and
            // flows on afterwards.
            if (WMain::rewindActive() || (main && main->IsInSpeedUpMode())) break;
            if (chargeLeft > 0.0f) {
                chargeLeft -= chargeStep;
                // Six steps flow in and the seventh ends the flow, whatever rounding leaves over.
                if (chargeLeft > chargeStep * 0.5f) currentProgress += chargeStep;
                else currentState = ChakraStates::NOMOVING;
                // Comes after the choice of NOMOVING, so a charge that ends just as the meter
                // fills still leaves it waiting for the shot.
                if (currentProgress >= 1.0f) BecomeFull();
            }
            break;
        case ChakraStates::NOMOVING: break;
        case ChakraStates::WAITINGFORSHOT:
            if (ShootHappened) {
                currentState = ChakraStates::DECREASINGTOZERO;
                // The flag is used up here, so one shot starts one drain.
                ShootHappened = false;
                if (engine::GameObject* e = Explosion.get()) e->SetActive(false);
            }
            break;
        case ChakraStates::DECREASINGTOZERO:
            // A fixed amount goes per step, not per second, so the drain's length depends on the
            // frame rate.
            currentProgress -= kDrainPerFrame;
            if (engine::GameObject* e = Explosion.get(); e && e->activeSelf()) Play(kExplosion);
            if (currentProgress < 0.0f) {
                currentState = ChakraStates::NOCHAKRA;
                currentProgress = 0.0f;
            }
            break;
        case ChakraStates::NOCHAKRA:
            // The reference is dropped at once, so the delayed destruction is requested a single
            // time although this state repeats each frame.
            if (engine::GameObject* ball = chakraBall.get()) {
                engine::Object::Destroy(ball, kBallLeftSeconds);
                chakraBall = nullptr;
            }
            // The step that reached zero has already scaled the mask, so an empty meter has
            // nothing to redraw.
            return;
    }
    ScaleMask();
}

void WChakraNew::BecomeFull() {
    WMain* main = WMain::Instance();
    if (main) main->DeactivateColorBomb();
    if (main) main->stats.AddDestroyedBall(WBallType::firechakra_ball);
    Play(kCharged);
    LevelSounds::Play(AudioTag::CakraCharged, PlayMode::Frame);
    currentState = ChakraStates::WAITINGFORSHOT;
    // A shot noted before the meter was full must not count, or the next step would begin to drain
    // it.
    ShootHappened = false;
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
    WMain::GF(WMain::GameFlow::STANDING);
    if (main)
        if (WLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = true;
    // Whatever was still flowing in is discarded.
    chargeLeft = 0.0f;
}

// ---- The fire ball ---------------------------------------------------------------------------

void WChakraNew::CreateChakraBall() {
    // The animation event may arrive while a fire ball already exists; finding one by name
    // prevents a second.
    if (engine::GameObject::Find(WGameSettings::CakraFireBomb)) return;
    WMain* main = WMain::Instance();
    if (!main) return;
    engine::GameObject* ball = main->CreateChakraFireBall();
    // Must be stored before the routine starts, as the routine finds the ball through this field.
    chakraBall = ball;
    ball->transform()->setPosition(HudPoints::WorldPoint(transform(), -8.0f));
    StartRoutine(PutChakraIntoShooter());
    if (ChakraScreenShadow) {
        engine::GameObject* shadows = engine::Instantiate(*ChakraScreenShadow, {0.0f, 0.0f, -9.0f}, engine::Quaternion::identity());
        screenShadows = shadows;
        // The handler gets the shadows so that it can fade them out when the fire ball hits or is
        // returned.
        if (auto* handler = ball->GetComponent<WChakraBallHandlerl>()) handler->chakraScreenShadows = shadows;
    }
}

engine::Routine WChakraNew::PutChakraIntoShooter() {
    LevelSounds::Play(AudioTag::CakraBllObtain, PlayMode::Frame);
    float elapsed = 0.0f;
    bool turned = false;
    while (elapsed <= kFlightSeconds) {
        WShooter* shooter = WShooter::instance();
        engine::GameObject* ball = chakraBall.get();
        if (!shooter || !ball) co_return;
        transition = elapsed / kFlightSeconds;
        WBall* current = shooter->currentBallToShoot.get();
        // The goal is chosen anew on each frame: the loaded ball, else its root, else the shooter
        // itself, so the flight follows a moving shooter.
        const engine::Transform* goal = current ? current->transform() : shooter->currentBallToShootRoot;
        if (!goal) goal = shooter->transform();
        const engine::Vector3 from = ball->transform()->position();
        const engine::Vector3 to = goal->position();
        // The step starts from the ball's present place, not from where the flight began, so each
        // frame covers a share of what remains: at transition 0.5 the remaining distance is
        // halved. The ball therefore gathers pace and closes in well before the time is up.
        const engine::Vector3 p = engine::Vector3::Lerp(from, to, std::clamp(transition, 0.0f, 1.0f));
        ball->transform()->setPosition({p.x, p.y, -8.0f});
        elapsed += engine::Time::deltaTime();
        shooter->boosterBlocking = true;
        // The latch makes the shooter's animation start once, on the first frame past the middle
        // of the flight.
        if (!turned && transition >= 0.5f) {
            turned = true;
            if (engine::Animator* a = shooter->animator) a->Play("ShooterGetChakra");
        }
        co_yield engine::WaitNextFrame();
    }
    // A shot may still be on its way with no ball loaded yet: the fire ball waits for the next.
    while (WShooter::instance() && !WShooter::instance()->currentBallToShoot && chakraBall)
        co_yield engine::WaitNextFrame();
    // Read again after the wait, since the shooter, the fire ball or the loaded ball may have
    // changed meanwhile.
    WShooter* shooter = WShooter::instance();
    engine::GameObject* ball = chakraBall.get();
    WBall* current = shooter ? shooter->currentBallToShoot.get() : nullptr;
    if (!shooter || !ball || !current) co_return;
    ball->transform()->SetParent(current->transform(), false);
    ball->transform()->setLocalPosition({0.0f, 0.0f, -3.0f});
    ball->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    // The loaded ball itself becomes the fire ball by its type; the attached object just gives it
    // the look.
    current->type = WBallType::firechakra_ball;
    const auto& children = current->transform()->children();
    // Hides the loaded ball's own look. The limit of two spares later children, among them the
    // fire ball just attached when two others stand before it.
    for (size_t i = 0; i < children.size() && i < 2; ++i) children[i]->gameObject()->SetActive(false);
    shooter->boosterBlocking = false;
}

// ---- Operations of the meter's animations ------------------------------------------------------

void WChakraNew::OnFusionAnimEnd() {
    if (engine::GameObject* fusion = Fusion.get(); fusion && fusion->activeSelf()) fusion->SetActive(false);
}

void WChakraNew::StopBalls2() { WMain::GF(WMain::GameFlow::STANDING); }

void WChakraNew::MoveBalls() { WMain::SetGameFlowByPowerUpActive(); }

// Halts the chains once their own movements are done. It waits frame by frame and gives up as soon
// as the fire ball is no longer waiting for its shot.
engine::Routine WChakraNew::StopAllBallsAfterNonLinearBhv() {
    if (ShootHappened) co_return;
    // A chain inserting a shot, rolling back after a match or closing a gap finishes first.
    constexpr int kOwnCauses = WChain::BALLINSERTING | WChain::BACKAFTERNOCOMBO | WChain::COMBOBACKWARD |
                               WChain::BALLINSERTED | WChain::FORDESTROYING;
    auto anyChainMovesForItsOwnCause = [] {
        WMain* main = WMain::Instance();
        if (!main) return false;
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            // causeOfMovement is tested as a set of bits, so one matching cause is enough,
            // whatever others are set beside it.
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
                if (cn->Value && (cn->Value->causeOfMovement & kOwnCauses)) return true;
        }
        return false;
    };
    // A stop that came after the fire ball has been shot would leave the chains standing for
    // good: once it is shot (or the meter has moved on) the chains are left to the level.
    auto fireBallGone = [] {
        return ShootHappened || currentState != ChakraStates::WAITINGFORSHOT || WEndLevel::IsEndGame();
    };
    while (anyChainMovesForItsOwnCause()) {
        if (fireBallGone()) co_return;
        co_yield engine::WaitNextFrame();
    }
    // Tested again because the loop may not have run at all, or may have ended on a frame in which
    // the shot was fired.
    if (fireBallGone()) co_return;
    WMain* main = WMain::Instance();
    if (main)
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
                if (cn->Value) cn->Value->SetStop();
        }
    // Each chain is stopped first and the game flow set last, so both agree that the level stands
    // still.
    WMain::GF(WMain::GameFlow::STANDING);
}

engine::Routine WChakraNew::ShowTutorial() {
    auto it = WGameSettings::tutorialLevels.find(WMetaData::currentLevel);
    if (it != WGameSettings::tutorialLevels.end() && it->second.size() > 1) {
        // The iterator is used again after this wait, so the level's entry must not be removed
        // from tutorialLevels during the delay.
        co_yield engine::WaitSeconds(kTutorialDelay);
        LevelLinks::Dialogs().ShowLevelTutorialPage(it->second[1]);
    }
    // Set even when the level has no second page, and then without any delay.
    if (WMain* main = WMain::Instance()) main->firstCahkra = true;
}

}  // namespace tamrik
