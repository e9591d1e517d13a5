/*
 * Runs one level of a game about chains of balls rolling along paths towards a hole. Start resets
 * the run and shows the opening animation, and InitStartGame puts a first chain on each path and
 * sets gameIsStarted, without which LevelTick does nothing. Each fixed step then either drives the
 * end of the level or goes path by path through inserting balls, moving chains, testing the flying
 * shot and settling combos. The static game flow, active power-up and speeds are shared by these
 * steps, while combos and strikes feed rewards back onto the shooter's ball.
 */
#include "level/WMain.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "core/WLocalization.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMaths.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WChakraNew.h"
#include "level_features/WFlowers.h"
#include "level_features/WHUD.h"
#include "app/SceneManager.h"
#include "core/WUtil.h"
#include "data/LifeStatusHelper.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelManager.h"
#include "level/WChainChecker.h"
#include "level/WEndLevel.h"
#include "level/WPathHole.h"
#include "level/WRechainer.h"
#include "level/WSceneGame.h"
#include "level/WStartLevelAnimation.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WFrozen.h"
#include "level_features/WSwapColor.h"
#include "level/LevelLinks.h"

namespace tamrik {

namespace {
bool ChakraWaitsForShot() { return WChakraNew::currentState == WChakraNew::ChakraStates::WAITINGFORSHOT; }

WBall* CurrentShooterBall() {
    WShooter* shooter = WShooter::instance();
    return shooter ? shooter->currentBallToShoot.get() : nullptr;
}

// Touches at most the first four children and leaves later ones as they are. CreateColorBomb uses
// this to hide the ball's own art while the bomb stays visible, so the bomb must not sit among
// those four.
void SetFirstChildrenActive(WBall* ball, bool active) {
    const auto& children = ball->transform()->children();
    for (size_t i = 0; i < children.size() && i < 4; ++i) children[i]->gameObject()->SetActive(active);
}
}  // namespace

// Statics outlive the level scene, so they are put back by hand. The -1 in ballSizeInPath marks
// the size as not yet computed, and the cleared s_instance makes the next Instance() search again.
// Flow and rewind are written directly, not through their setters, so no sound loop is touched
// here.
void WMain::ResetStatics() {
    isGamePaused = false;
    startRocketBoosterNextTime = 0.0f;
    startBombBoosterNextTime = 0.0f;
    lastSpecialArenaItemsSet = 0;
    powerUpActive = PowerUpType::NO;
    PopupTimeIsUpShown = false;
    collisionHandled.clear();
    ballSizeInPath = -1;
    ForwardSpeed = 30;
    BackwardSpeed = -30;
    SlowSpeed = 15;
    RewindSpeed = -120;
    StartGameSpeed = 500;
    SpeedUpSpeed = 750;
    EndGameSpeed = 250;
    NoComboIncrease = 20;
    ComboBackwardDecreaseSpeed = 20;
    ComboBackwardMinSpeed = -275;
    s_gameFlow = GameFlow::STANDING;
    s_rewindActive = false;
    s_instance = nullptr;
}

// Searches on the first call and again whenever the held reference is empty. The result is null
// when no WMain is found, so callers must test it, as SetGameFlowByPowerUpActive does.
WMain* WMain::Instance() {
    if (!s_instance) s_instance = engine::FindObjectOfType<WMain>();
    return s_instance.get();
}

// Entering FORWARD also clears the active power-up, so forward flow and a running power-up cannot
// be left set together by this call. The other flows leave powerUpActive as it was.
void WMain::GF(GameFlow flow) {
    s_gameFlow = flow;
    if (flow == GameFlow::FORWARD) powerUpActive = PowerUpType::NO;
}

// Turns the active power-up into a flow. PLUS5 has no flow of its own and keeps the current one.
// The timer's SpecialBlock is cleared after the switch whichever case ran.
void WMain::SetGameFlowByPowerUpActive() {
    switch (powerUpActive) {
        case PowerUpType::NO: GF(GameFlow::FORWARD); break;
        case PowerUpType::REVERSE: GF(GameFlow::BACKWARD); break;
        case PowerUpType::SLOW: GF(GameFlow::SLOW); break;
        case PowerUpType::STOP: GF(GameFlow::STANDING); break;
        case PowerUpType::PLUS5: break;
    }
    if (WMain* main = Instance())
        if (WLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = false;
}

// Switching off stops the loop only if rewind was really on. InitStartGame depends on that: it
// starts the rolling loop and then calls SetDefaultForwardMovement, which passes false here and
// must not silence it.
void WMain::rewindActive(bool value) {
    const bool was = s_rewindActive;
    s_rewindActive = value;
    if (value) LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    else if (was) LevelSounds::StopSoundLoop();
}

// Converts the ball's diameter from world units into path samples, taking 0.001 units per sample:
// a diameter of 0.5 gives 500. The result is cached until ResetStatics writes a negative value
// again.
int WMain::GetBallSizeInPath() {
    if (ballSizeInPath < 0) ballSizeInPath = engine::Mathf::RoundToInt(WMaths::GetDubleRadiusOfBall() / 0.001f);
    return ballSizeInPath;
}

// Finds or adds the timer on first use and resets it exactly then, so later calls return the
// running timer without disturbing its time. InitStartGame calls this for that side effect alone.
WLevelTimer* WMain::TimerInstance() {
    if (!m_timer) {
        m_timer = GetComponent<WLevelTimer>();
        if (!m_timer) m_timer = gameObject()->AddComponent<WLevelTimer>();
        m_timer->ResetTimer();
    }
    return m_timer;
}

// The sound follows changes of the flag, not calls: setting true twice starts the loop once, and
// setting false while already off leaves a loop started elsewhere playing.
void WMain::IsInSpeedUpMode(bool value) {
    const bool was = m_speedUpMode;
    m_speedUpMode = value;
    if (value && !was) LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    else if (!value && was) LevelSounds::StopSoundLoop();
}

// The common way back to plain rolling. It also ends the speed-up mode, so code that wants
// speed-up on must call this first and IsInSpeedUpMode(true) afterwards.
void WMain::SetDefaultForwardMovement() {
    GF(GameFlow::FORWARD);
    powerUpActive = PowerUpType::NO;
    rewindActive(false);
    IsInSpeedUpMode(false);
}

// Updates the chains' speeds, then pays out the combo reward once no chain is still rolling back
// from a combo. Waiting for that lets follow-up matches raise comboCounter first, so a run of
// matches earns one reward. Before the first balls have entered it does nothing.
void WMain::SetSpeedByGameFlow() {
    if (!WChain::ballsEntered) return;
    bool comboRolling = false;
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        path->chainOfAllBalls->SetSpeedByGameFlow();
    }
    // A second pass is needed because the speed update above may change a chain's cause of
    // movement; the search has to see the state after all chains were updated.
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn && !comboRolling; cn = cn->Next())
            if (cn->Value && cn->Value->causeOfMovement == WChain::COMBOBACKWARD) comboRolling = true;
    }
    if (!comboRolling) {
        if (comboCounter > 2) HandleComboConunter();
        comboCounter = 0;
    }
}

// A counter of exactly 3 gives a colour bomb and anything higher gives a fire ball, so 5 yields
// one fire ball rather than two rewards. The colour bomb is removed first so that both do not hang
// on the same ball. While the chakra waits for its shot nothing is given.
void WMain::HandleComboConunter() {
    if (ChakraWaitsForShot()) return;
    if (comboCounter > 3) {
        DeactivateColorBomb();
        CreateFireBall();
        comboCounter = 0;
    } else if (comboCounter == 3) {
        CreateColorBomb();
        comboCounter = 0;
    }
}

// Pays a bonus only when the new count equals an entry's count exactly, so counts between entries
// advance the strike without a score.
void WMain::IncrementStrikeBonus(engine::Vector3 point) {
    strikeCounter += 1;
    const auto& table = WGameSettings::strikeBonus;
    for (const auto& entry : table) {
        if (entry.count != strikeCounter) continue;
        if (WHUD* hud = WHUD::instance())
            hud->IncreseScore(entry.bonusPoints, point + engine::Vector3{1.0f, 0.4f, 0.0f}, WLocalization::Get(entry.label),
                              0xFFFFFFFFu, "", -3);
        break;
    }
    // Starts the ladder over once the last entry is reached, which relies on the table being
    // sorted by count. With entries at 3, 5 and 8, the eighth strike pays and the next one counts
    // as 1.
    if (!table.empty() && strikeCounter >= table.back().count) strikeCounter = 0;
}

// Clears the destroyed flag and looks at it again a tenth of a second later. If nothing has set it
// in between, the shot missed and the strike run ends.
void WMain::CheckShouldResetStrikeBonus() {
    somethingDestroyedSB = false;
    // The object is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A captured this would live in the lambda, which is gone once this method returns,
    // while the routine is still waiting.
    auto body = [](WMain* self) -> engine::Routine {
        co_yield engine::WaitSeconds(0.1);
        if (!self->somethingDestroyedSB) self->strikeCounter = 0;
    };
    StartRoutine(body(this));
}

std::vector<WBall*> WMain::GetAllBallsOnScreen() const {
    // Asked for several times a frame: the chains know their counts, so the list is made
    // in one allocation instead of growing ball by ball.
    size_t total = 0;
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value) total += static_cast<size_t>(cn->Value->Count());
    }
    std::vector<WBall*> out;
    out.reserve(total);
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value)
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) out.push_back(bn->Value);
    }
    return out;
}

// Returns the balls to the pools they belong to: those in chains to the path pool, the flying,
// current and next ones to the shooter pool. Each chain is emptied only after its balls were
// handed over, as its nodes are the way to reach them.
void WMain::DestroyAllBalls() {
    for (WLevelPath* path : levelPaths) {
        if (!path) continue;
        if (path->chainOfAllBalls) {
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) WBallPool::InstancePath()->Add(bn->Value);
                cn->Value->Clear();
            }
            path->chainOfAllBalls->Clear();
        }
        path->reversedBalls.clear();
    }
    WShooter* shooter = WShooter::instance();
    for (WBall* ball : {shooterFlyingBall.get(), shooter ? shooter->currentBallToShoot.get() : nullptr,
                        shooter ? shooter->nextBallToShoot.get() : nullptr})
        if (ball) WBallPool::InstanceShooter()->Add(ball);
    // These references must be dropped with the hand-over; otherwise the shooter would go on using
    // balls that now belong to the pool.
    shooterFlyingBall = nullptr;
    if (shooter) {
        shooter->currentBallToShoot = nullptr;
        shooter->nextBallToShoot = nullptr;
    }
}

int WMain::GetForwardSpeed() const { return m_speedUpMode ? SpeedUpModeSpeed : ForwardSpeed; }

// ---- Reward and booster objects on the shooter's ball --------------------------------------

engine::GameObject* WMain::AttachToCurrentBall(engine::GameObject* obj, const std::string& name, engine::Vector3 localPos) {
    // Hangs an object on the ball about to be shot. The name matters, since DeactivateColorBomb
    // and DestroyMegaPloms find these objects by it. With no current ball the object is still
    // named and placed, but stays without a new parent.
    WBall* ball = CurrentShooterBall();
    obj->setName(name);
    if (ball) obj->transform()->SetParent(ball->transform(), false);
    obj->transform()->setLocalRotation(engine::Quaternion::identity());
    obj->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->setLocalPosition(localPos);
    return obj;
}

namespace {
engine::GameObject* Make(const engine::Template* tmpl) {
    // Without its art the object still carries its name, which the shot and the pools look for.
    return tmpl ? engine::Instantiate(*tmpl) : engine::GameObject::Create("");
}
}  // namespace

// Turns the waiting ball into a colour bomb. The art is created only after both early returns, so
// a refused request leaves no stray object behind.
void WMain::CreateColorBomb() {
    if (ChakraWaitsForShot()) return;
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    AttachToCurrentBall(Make(WTextureResources::Current().NewColorBomb), "ColorBomb", {0, 0, -1});
    stats.AddDestroyedBall(WBallType::colorBomb_ball);
    ball->type = WBallType::colorBomb_ball;
    SetFirstChildrenActive(ball, false);
}

// Takes the bomb off the current ball and shows the ball's own art again; the ball's type is left
// to the caller. A ball without a live bomb is not touched.
void WMain::DeactivateColorBomb() {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    engine::Transform* bomb = ball->transform()->Find("ColorBomb");
    if (!bomb || !bomb->gameObject()->alive()) return;
    engine::Object::Destroy(bomb->gameObject());
    // Detaching at once makes the next Find miss the bomb even if the destroyed object lingers for
    // a while, and keeps it out of the children that are switched on below.
    bomb->SetParent(nullptr, true);
    SetFirstChildrenActive(ball, true);
}

void WMain::CreateFireBall() {
    if (ChakraWaitsForShot()) return;
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().NewFireBallAnimation), "MegaPlomFireBomb", {0, 0, -4}));
    stats.AddDestroyedBall(WBallType::megaplomfire_ball);
    ball->type = WBallType::megaplomfire_ball;
}

void WMain::CreateBombBallNew() {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().BoosterBombBallNew), "ZorbelBallBomb", {0, 0, 0}));
    // The bomb's art replaces the rolling texture, so the texture is hidden rather than drawn
    // through it.
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    ball->type = WBallType::fire_ball;
}

// The shock wave has no art of its own: an empty object carries the name. Like the twister, it
// leaves the ball's type unchanged, so the attached object is what marks the shot.
void WMain::CreateShockWave() {
    if (!CurrentShooterBall()) return;
    listOfCreatedBoosters.push_back(AttachToCurrentBall(engine::GameObject::Create(""), "ZorbelFireBomb", {0, 0, -1}));
}

void WMain::CreateTwisterBall() {
    if (!CurrentShooterBall()) return;
    listOfCreatedBoosters.push_back(
        AttachToCurrentBall(Make(WTextureResources::Current().TwisterBall), "TwisterBall", {0, 0, -1}));
}

// Clears other booster objects off the current ball, sparing one already named CakraFireBomb. The
// new object is returned without being attached, so the caller decides where it goes.
engine::GameObject* WMain::CreateChakraFireBall() {
    DestroyMegaPloms("CakraFireBomb");
    engine::GameObject* obj = Make(WTextureResources::Current().fireBallChakraAnimation);
    obj->setName("CakraFireBomb");
    obj->transform()->setLocalRotation(engine::Quaternion::identity());
    obj->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    obj->transform()->setLocalPosition({0, 0, -5});
    return obj;
}

// Removes children whose names are listed in boosterObjectNames, except the one to keep. An empty
// or unlisted keep spares none of the listed ones.
void WMain::DestroyMegaPloms(const std::string& keep) {
    WBall* ball = CurrentShooterBall();
    if (!ball) return;
    // Collected first and removed afterwards, because SetParent changes the child list that the
    // loop is walking.
    std::vector<engine::GameObject*> doomed;
    for (engine::Transform* c : ball->transform()->children()) {
        const std::string& n = c->gameObject()->name();
        if (n != keep && std::find(boosterObjectNames.begin(), boosterObjectNames.end(), n) != boosterObjectNames.end())
            doomed.push_back(c->gameObject());
    }
    for (engine::GameObject* go : doomed) {
        engine::Object::Destroy(go);
        go->transform()->SetParent(nullptr, true);
    }
}

// Ends a booster shot at the place where the ball is. The position is read before the ball goes
// back to the pool, and the effect is detached so that it does not leave with the ball. Without a
// flying ball the effect plays at the origin and nothing is destroyed, but the pause is still
// lifted.
void WMain::Booster3anim(engine::GameObject* effect) {
    WBall* shot = shooterFlyingBall.get();
    const engine::Vector3 at = shot ? shot->transform()->position() : engine::Vector3::zero();
    if (effect) {
        effect->transform()->SetParent(nullptr, true);
        effect->transform()->setPosition({at.x, at.y, 0.0f});
    }
    if (shot) WBallsDestroyer::DestroyInRadius(at, 2.5);
    WHUD* hud = WHUD::instance();
    if (hud) hud->ActivateBoosterCancelButton(false);
    if (shot) WBallPool::InstanceShooter()->Add(shot);
    shooterFlyingBall = nullptr;
    comboCounter = 0;
    if (hud) hud->BoosterCountersFix(1);
    isGamePaused = false;
}

// ---- Speed-up mode tests -------------------------------------------------------------------

float WMain::GetMaxPositionOfLastBallInPathPercentage() const {
    // Returns how far the furthest path's last ball has come, in percent of that path's samples:
    // position 2500 on 10000 samples gives 25. The starting 2 stands for no value yet and is what
    // comes back when there is no path; an empty path counts as 0.
    float running = 2.0f;
    for (WLevelPath* path : levelPaths) {
        if (!path) continue;
        const float count = static_cast<float>(path->pathCordinatesArray.size());
        const float value = count > 0.0f ? static_cast<float>(path->GetPositionOfLastBallInPath()) * 100.0f / count : 0.0f;
        running = running == 2.0f ? value : std::max(running, value);
    }
    return running;
}

// One chain in any other kind of movement is enough for false. With no chains at all the answer is
// true.
bool WMain::AreAllChainsSimpleMovement() const {
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            if (cn->Value && !cn->Value->IsSimpleMovement()) return false;
    }
    return true;
}

// Allows speed-up while the balls are still near the start of their paths. For DESTROY_ALL and
// DRAGONFLY more than three seconds of inserting must also remain: with 60 seconds to insert, 56
// elapsed leaves 4 and passes, while 57 leaves 3 and fails.
bool WMain::SpeedUpModeCondition() {
    if (GetMaxPositionOfLastBallInPathPercentage() >= currentLevel.percentageForStartingSpeedUp) return false;
    const LevelType type = WMetaData::GetCurrentLevelType();
    if (type != LevelType::DESTROY_ALL && type != LevelType::DRAGONFLY) return true;
    WLevelTimer* timer = TimerInstance();
    const float forward = timer ? timer->TimeFORWARD() : 0.0f;
    return static_cast<float>(currentLevel.timeForInsertingBalls) - forward > 3.0f;
}

}  // namespace tamrik

// ---- The level's course --------------------------------------------------------------------

namespace tamrik {

void WMain::Start() {
    // The loop runs a level only inside a level scene (bound to its root); a bare loop object
    // serves callers that drive the chains themselves.
    if (!CurrentLevelManager) return;
    lastSpeedUpStartTime = 0.0f;
    boosterUsedCounter = 0;
    WDetachableBall::unchainedCntr = 0;
    PlayStartAnimation();
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
    listOfCreatedBoosters.clear();
    stats = LevelStatsForQuest();
    specialArenaItemsInLevel = 0;
    isGamePaused = false;
    powerUpActive = PowerUpType::NO;
    s_gameFlow = GameFlow::STANDING;
    rewindActive(false);
    PopupTimeIsUpShown = false;
    WHUD::isBoosterUnlockedTutorialActive = false;
    WFrozen::Initialize();
    if (WSwapColor::IsSwapColorLevel()) WSwapColor::InitSwapColor();
    StartLevelSession();
    if (StartTime == 0.0f) StartTime = engine::Time::realtimeSinceStartup();
}

void WMain::PlayStartAnimation() {
    if (!startAnimationTemplate) {
        LogManager::Error(LogTags::Level, "The level scene has no start animation; the level starts at once");
        InitStartGame();
        return;
    }
    // One animation per path, each told which path it belongs to.
    for (WLevelPath* path : levelPaths) {
        engine::GameObject* obj = engine::Instantiate(*startAnimationTemplate);
        if (auto* anim = obj->GetComponent<WStartLevelAnimation>()) anim->pathLevel = path;
    }
}

void WMain::StartLevelSession() {
    // A level its loader could not start costs no life: the scene is already on its way out.
    if (!WMetaData::levelLoadFailure.empty()) {
        LogManager::Warning(LogTags::Level, "Level {0} did not start ({1}); no life is taken", WMetaData::currentLevel,
                            WMetaData::levelLoadFailure);
        return;
    }
    if (LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0 && !WUtil::IsEditor())
        SceneManager::LeaveLoadingSceneFor(SceneName::Map);
    LifeStatusHelper::Instance().UseLife();
    if (!CurrentLevelManager || !CurrentLevelManager->CurrentDialogManager) return;
    // The boosters earned by watching an advert are handed out by the display once the banner
    // has gone.
    StartRoutine(LevelLinks::Dialogs().ShowGoalBanner(WMetaData::currentLevel, [] {
        // Looked up when the callback runs, not when the banner starts, since the display may have
        // gone in the meantime.
        WHUD* hud = WHUD::instance();
        if (!hud) return;
        if (WMetaData::HasWatchAdsBooster) hud->SendFreeBooster();
        if (WMetaData::HasWatchAdsBooster1 || WMetaData::HasWatchAdsBooster2 || WMetaData::HasWatchAdsBooster3)
            hud->SendWatchAdsBoosters();
    }));
}

// Begins play. The gameIsStarted test lets this be called more than once, for instance when there
// are several paths, without adding second chains or resetting the counters.
void WMain::InitStartGame() {
    LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);
    if (gameIsStarted) return;
    if (WShooter* shooter = WShooter::instance()) shooter->CreateBallForShooter();
    IsStartSlowDownOn = true;
    auto predefined = WGameSettings::predefinedFirstEnteringBalls.find(WMetaData::currentLevel);
    const bool dragonfly = WMetaData::GetCurrentLevelType() == LevelType::DRAGONFLY;
    for (size_t i = 0; i < levelPaths.size(); ++i) {
        WLevelPath* path = levelPaths[i];
        if (!path) continue;
        if (!path->chainOfAllBalls) path->chainOfAllBalls = WChainOfChains::Make(path);
        auto chain = WChain::Make(path->chainOfAllBalls.get());
        path->chainOfAllBalls->AddFirst(chain);
        chain->SetSlowDownBEGINNING(StartGameSpeed, ForwardSpeed);
        chain->causeOfMovement = WChain::FORWARD;
        // Three cases decide the first balls of a path. If the level has a table entry, the path
        // takes its own list, and a path beyond the table gets an empty list: with one list, path
        // 0 uses it and path 1 gets none. Otherwise a DRAGONFLY level starts with its first ball
        // type. In the remaining case the optional is reset, which is distinct from an empty list.
        if (predefined != WGameSettings::predefinedFirstEnteringBalls.end()) {
            if (i < predefined->second.size()) path->predefinedFirstEnteringBallsForThisLevel = predefined->second[i];
            else path->predefinedFirstEnteringBallsForThisLevel = std::vector<WBallType>{};
        } else if (dragonfly && currentLevel.typeOfballs && !currentLevel.typeOfballs->empty()) {
            path->predefinedFirstEnteringBallsForThisLevel = std::vector<WBallType>{currentLevel.typeOfballs->front()};
        } else {
            path->predefinedFirstEnteringBallsForThisLevel.reset();
        }
    }
    SetDefaultForwardMovement();
    SchedulePowerUps();
    comboCounter = 0;
    strikeCounter = 0;
    // Set only after the chains, flow and counters are ready, because LevelTick starts working as
    // soon as it sees this flag.
    gameIsStarted = true;
    TimerInstance();
    WFlowers::StartInit();
    StartRoutine(LevelTutorialRoutine());
}

// The scene test is made here and not in LevelTick, so code that drives the chains itself can
// still call LevelTick directly.
void WMain::FixedUpdate() {
    if (!CurrentLevelManager) return;
    LevelTick();
}

// One step of the level. The end branch is left out once the time-is-up popup has been shown, so
// the chains then move through the ordinary branch again.
void WMain::LevelTick() {
    if (isGamePaused || !gameIsStarted) return;
    stats.destroyerBallType = WBallType::any;
    if (WEndLevel::IsEndGame() && !PopupTimeIsUpShown) {
        // End ticks skip the power-up's own end test, so a power-up that holds the chains
        // (stop, slow, reverse) ends here; otherwise the last balls would never reach the hole.
        if (powerUpActive != PowerUpType::NO) {
            StopPowerUp();
            // StopPowerUp has just given the first chains the normal forward speed and stopped
            // others, so the end-of-level entry has to be set up again over it.
            if (WEndLevel::EndGameBallsEntering()) WEndLevel::SetEndGameBallsEntering();
        }
        if (WMetaData::GetCurrentLevelType() == LevelType::TIMED &&
            WEndLevel::GetEndGameCause() != WEndLevel::EndGameCause::LOOSE)
            WEndLevel::Actions().OpenPopupLevelComplete();
        else
            WEndLevel::HandleEndGameBallsEntering();
    } else {
        if (GF() != GameFlow::FORWARD) {
            // powerUpTimeLeft is compared with the timer as an end time, not counted down here. An
            // empty path also ends the power-up, as there is nothing left for it to hold.
            if (powerUpActive != PowerUpType::NO &&
                (powerUpTimeLeft < TimerInstance()->TimeNoBoosterBlocking() || WEndLevel::NoBallsOnPath()))
                StopPowerUp();
            if (rewindActive() && RewindEndTestPasses()) EndRewind();
        }
        UpdateSpeedUpMode();
        for (size_t p = 0; p < levelPaths.size(); ++p) {
            WLevelPath* path = levelPaths[p];
            if (!path || !path->chainOfAllBalls) continue;
            WChainOfChains* chains = path->chainOfAllBalls.get();
            const bool firstPath = p == 0;
            for (auto* cn = chains->First(); cn; cn = cn->Next())
                if (cn->Value) cn->Value->MyFixedUpdateBefore();
            if (!WEndLevel::IsEndGame()) path->ControlInsertingBalls(firstPath);
            chains->MoveAllBalls();
            // Checked again for each path because CheckIsBallOnMap clears the reference when the
            // shot has left the screen; the following paths then skip this block. A shot lost that
            // way breaks both the combo and the strike.
            if (WBall* shot = shooterFlyingBall.get()) {
                if (CheckIsBallOnMap(shot)) {
                    // A ball being fitted into a chain concerns just the path it hit, while a free
                    // ball is tested against the chains of each path in turn.
                    if (shot->ballState == WBall::BallState::FLYINGINPATH && collidedLevelPath == path)
                        chains->CheckIfFlyingBallEndedFitting();
                    else if (shot->ballState == WBall::BallState::FLYING)
                        chains->CheckIfFlyingBallStartedColiding(firstPath);
                } else {
                    comboCounter = 0;
                    strikeCounter = 0;
                }
            }
            // One flag per chain, shared by all paths and therefore refilled for this one. It must
            // match the present chain count before the combo and collision check, since inserting
            // or colliding may have changed it.
            collisionHandled.assign(static_cast<size_t>(chains->Count()), false);
            chains->CheckComboAndCollision(false);
            UpdateLevelTimers();
            for (auto* cn = chains->First(); cn; cn = cn->Next())
                if (cn->Value) cn->Value->MyFixedUpdateAfter();
            WChainChecker::CheckEverything(chains);
        }
        if (WFlowers::LevelHasFlowers()) WFlowers::CheckFlowers();
    }
    WRechainer::RechainWithoutDestroyedBalls_All();
}

// Rewind is over when the last ball of the last chain is in the first half on every path that has
// balls. With 8001 samples half is 4000, so a ball at 4001 keeps the rewind going and one at 4000
// does not. Empty paths do not hold it up.
bool WMain::RewindEndTestPasses() const {
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls || !path->chainOfAllBalls->Last()) continue;
        WChain* last = path->chainOfAllBalls->Last()->Value.get();
        if (!last || !last->Last()) continue;
        const int half = static_cast<int>(path->pathCordinatesArray.size()) / 2;
        if (last->Last()->Value->positionInPath > half) return false;
    }
    return true;
}

// Only the first chain of a path rolls on; the ones ahead of it stand still. The flow is restored
// last through SetDefaultForwardMovement, which also stops the rewind sound.
void WMain::EndRewind() {
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            if (cn == path->chainOfAllBalls->First()) cn->Value->SetSetSpeedForward(ForwardSpeed);
            else cn->Value->SetStop();
        }
    }
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
    WEndLevel::Initialize();
    SetDefaultForwardMovement();
}

bool WMain::CheckIsBallOnMap(WBall* ball) {
    if (!ball) return false;
    // Read on every tick of the shot's flight: its position only, not its whole matrix.
    const engine::Vector3 p = ball->WorldPositionFast();
    // A ball parked at the dead-ball position counts as on the map; without this exception it
    // would be pooled by the test below if that place lies off screen.
    if ((p - WGameSettings::positionOfDeadBalls).sqrMagnitude() <= 0.00001f * 0.00001f) return true;
    const float w = WMetaData::ScreenWorldWidth, h = WMetaData::ScreenWorldHeight;
    if (!(p.x > w || p.x < -w || p.y > h || p.y < -h)) return true;
    // The booster check needs the ball's children, so it comes before the ball is handed to the
    // pool.
    if (ball->GetComponentInChildren<BoosterInGameBomb>(true))
        if (WHUD* hud = WHUD::instance()) hud->BoosterCountersFix(1);
    WBallPool::InstanceShooter()->Add(ball);
    shooterFlyingBall = nullptr;
    return false;
}

// DestroyAllBalls has to run before DropPools, because it hands the balls over to those pools.
void WMain::IdiUMapu() {
    DestroyAllBalls();
    WEndLevel::Break();
    WBall* leftOver = shooterFlyingBall.get();
    WBallPool::DropPools();
    if (leftOver) WBallPool::InstanceShooter()->Add(leftOver);
    shooterFlyingBall = nullptr;
    SceneManager::LoadLevel(SceneName::Map);
}

// ---- Power-ups -------------------------------------------------------------------------------

float WMain::NextPowerUpInterval(const std::vector<float>& entry) {
    // Entries hold the shortest wait, the longest wait and, third, the duration read in
    // AttachPowerUpToRandomBall. Missing values count as 0. For waits of 10 and 20 a draw of 0.5
    // gives 15.
    const float lo = entry.size() > 0 ? entry[0] : 0.0f, hi = entry.size() > 1 ? entry[1] : 0.0f;
    return lo + static_cast<float>(random->NextDouble()) * (hi - lo);
}

void WMain::SchedulePowerUps() {
    powerUpNextTimes.clear();
    if (!currentLevel.powerUpArray) return;
    for (const auto& [name, entry] : *currentLevel.powerUpArray) {
        const float lo = entry.size() > 0 ? entry[0] : 0.0f, hi = entry.size() > 1 ? entry[1] : 0.0f;
        // An entry whose two limits are both 0 is put 12000 seconds ahead instead of falling due
        // at once.
        powerUpNextTimes[name] = (lo != 0.0f || hi != 0.0f) ? powerUpClock + NextPowerUpInterval(entry) : powerUpClock + 12000.0f;
    }
}

void WMain::UpdateLevelTimers() {
    const float step = engine::Time::fixedDeltaTime();
    powerUpClock += step;
    stepTimer += step;
    if (stepTimer >= 1.0f && currentLevel.powerUpArray && !currentLevel.powerUpArray->empty()) SpawnDuePowerUps();
    // The swap-colour balls step here (the flowers step once per tick after every path has moved).
    if (WSwapColor::IsSwapColorLevel()) WSwapColor::SwapColor();
}

void WMain::SpawnDuePowerUps() {
    duePowerUps.clear();
    const float now = TimerInstance()->Time();
    for (const auto& [name, at] : powerUpNextTimes)
        if (at < now) duePowerUps[name] = at;
    // A name gets its next time even if AttachPowerUpToRandomBall returned without finding a ball,
    // so scheduling does not depend on success.
    for (const auto& [name, at] : duePowerUps) {
        (void)at;
        AttachPowerUpToRandomBall(name);
        auto it = currentLevel.powerUpArray->find(name);
        if (it != currentLevel.powerUpArray->end()) powerUpNextTimes[name] = powerUpClock + NextPowerUpInterval(it->second);
    }
}

// Gives up silently when the chosen path has no chains or no plain ball; no other path is tried.
// Extra time is offered in TIMED levels only, where it has a meaning.
void WMain::AttachPowerUpToRandomBall(const std::string& name) {
    if (name == "plus5" && WMetaData::GetCurrentLevelType() != LevelType::TIMED) return;
    if (levelPaths.empty()) return;
    WLevelPath* path = levelPaths[static_cast<size_t>(random->Next(static_cast<int>(levelPaths.size())))];
    if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) return;
    WBall* ball = path->chainOfAllBalls->GetRandomNonspecialBall();
    if (!ball) return;
    float duration = 0.0f;
    if (currentLevel.powerUpArray) {
        auto it = currentLevel.powerUpArray->find(name);
        if (it != currentLevel.powerUpArray->end() && it->second.size() > 2) duration = it->second[2];
    }
    ball->blinkInProgress = true;
    ball->StartPowerUpBlink(duration, name);
    const WTextureResources& res = WTextureResources::Current();
    const engine::Template* idle = name == "reverse" ? res.PowerUpReverseIdle
                                   : name == "slow"  ? res.PowerUpSlowIdle
                                   : name == "stop"  ? res.PowerUpStopIdle
                                   : name == "plus5" ? res.PowerUpTimeIdle
                                                     : nullptr;
    if (idle && ball->powerUpSprite) engine::Instantiate(*idle, ball->powerUpSprite->transform())->setName("PowerUpIdle");
    ball->powerUpOverlay.sprite = res.GetPowerSpriteByType(name);
    // The new type is derived from the ball's present type together with the name, so the present
    // type must still be in place when this line runs.
    ball->type = WBall::GetPowerUpedType(ball->type, name);
}

// Lets the first chain of each path roll and stops the others, as in EndRewind.
void WMain::StopPowerUp() {
    for (WLevelPath* path : levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            if (cn == path->chainOfAllBalls->First()) {
                cn->Value->SetSetSpeedForward(ForwardSpeed);
            } else if (!(cn->Value->causeOfMovement & (WChain::BALLINSERTING | WChain::BALLINSERTED))) {
                cn->Value->SetStop();
            }
        }
    }
    // Cleared before the call below, which therefore resolves to FORWARD. A chakra fire ball
    // waiting in the shooter keeps the chains standing instead.
    powerUpActive = PowerUpType::NO;
    WBall* current = CurrentShooterBall();
    if (current && current->type == WBallType::firechakra_ball) GF(GameFlow::STANDING);
    else SetGameFlowByPowerUpActive();
}

// ---- The speed-up mode -----------------------------------------------------------------------

namespace {
// Sets the speed of the first chain on each path. stopOthers is passed as true at full speed and
// as false while slowing down or leaving the mode, when the chains ahead keep their own movement.
void FirstChainsForward(const std::vector<WLevelPath*>& paths, int speed, bool stopOthers) {
    for (WLevelPath* path : paths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            if (cn == path->chainOfAllBalls->First()) cn->Value->SetSetSpeedForward(speed);
            else if (stopOthers) cn->Value->SetStop();
        }
    }
}
}  // namespace

void WMain::UpdateSpeedUpMode() {
    const float m = GetMaxPositionOfLastBallInPathPercentage();
    if (m_speedUpMode) {
        if (!WEndLevel::CheckIfShouldInsertBalls()) {
            IsInSpeedUpMode(false);
            FirstChainsForward(levelPaths, ForwardSpeed, false);
        } else if (m > currentLevel.percentageForEndingSpeedUp) {
            // Slows down gradually instead of dropping to normal speed. From 750 towards 30 in
            // steps of 8 takes 90 ticks, and the comparison then clamps to ForwardSpeed and ends
            // the mode, so the speed never falls below it.
            SpeedUpModeSpeed -= 8;
            if (ForwardSpeed >= SpeedUpModeSpeed) {
                SpeedUpModeSpeed = ForwardSpeed;
                IsInSpeedUpMode(false);
            }
            FirstChainsForward(levelPaths, SpeedUpModeSpeed, false);
        } else {
            FirstChainsForward(levelPaths, SpeedUpSpeed, true);
        }
    } else if (!IsStartSlowDownOn && AreAllChainsSimpleMovement() && SpeedUpModeCondition() &&
               engine::Time::time() - lastSpeedUpStartTime > 3.0f) {
        lastSpeedUpStartTime = engine::Time::time();
        LogManager::Debug(LogTags::Common, "startuj speedUp {0}", m);
        // Order matters: both calls reset the flow and the first chains to normal, and
        // SetDefaultForwardMovement turns speed-up off. The mode and its speed must therefore be
        // set after them.
        SetDefaultForwardMovement();
        StopPowerUp();
        IsInSpeedUpMode(true);
        if (WHUD* hud = WHUD::instance()) {
            for (WLevelPath* path : levelPaths) {
                if (!path || path->pathCordinatesArray.empty()) continue;
                // The score appears at sample 3000, or at the last sample of a shorter path; empty
                // paths were skipped, so the subtraction cannot wrap.
                const size_t at = std::min<size_t>(3000, path->pathCordinatesArray.size() - 1);
                const auto& s = path->pathCordinatesArray[at];
                hud->IncreseScore(2000, {s[0], s[1], 0.0f}, WLocalization::Get("clear_bonus"), 0xFFFFFFFFu, "", -4);
            }
        }
        SpeedUpModeSpeed = SpeedUpSpeed;
        FirstChainsForward(levelPaths, SpeedUpSpeed, true);
    }
    if (WMetaData::HasWatchAdsBooster2) {
        for (size_t i = 0; i < levelPaths.size(); ++i) {
            WLevelPath* path = levelPaths[i];
            if (!path || !path->chainOfAllBalls || !path->chainOfAllBalls->First()) continue;
            WChain* first = path->chainOfAllBalls->First()->Value.get();
            if (!first) continue;
            // Path 0 uses the first marker and any later path the second. The marker may be null,
            // in which case nearbyHole is still kept up to date.
            engine::GameObject* marker = i == 0 ? SlowBoosterBall1 : SlowBoosterBall2;
            if (m > static_cast<float>(WGameSettings::SlowInPathPercentage)) {
                // The marker is hidden only on the crossing itself, which nearbyHole remembers.
                // The percentage m is the furthest one over all paths, so the paths cross
                // together.
                if (!first->nearbyHole && marker) marker->SetActive(false);
                first->nearbyHole = true;
            } else {
                if (hasShowSlowBall && marker) marker->SetActive(true);
                first->nearbyHole = false;
            }
        }
    }
}

void WMain::SetSlowBoosterInPath() {
    for (size_t i = 0; i < levelPaths.size(); ++i) {
        WLevelPath* path = levelPaths[i];
        engine::GameObject* marker = i == 0 ? SlowBoosterBall1 : SlowBoosterBall2;
        if (!path || !marker || path->pathCordinatesArray.empty()) continue;
        const int count = static_cast<int>(path->pathCordinatesArray.size());
        // Short paths put the marker on their last sample.
        const int at = std::min(count * WGameSettings::SlowInPathPercentage / 100 + 450, count - 1);
        // A path sample holds x, y and the rotation angle about the z axis, so the marker turns
        // with the curve.
        const auto& s = path->pathCordinatesArray[static_cast<size_t>(at)];
        if (auto* sr = marker->GetComponent<engine::SpriteRenderer>()) sr->setColor({1.0f, 1.0f, 1.0f, 0.5f});
        marker->transform()->setRotation(engine::Quaternion::AngleAxis(s[2], {0, 0, 1}));
        marker->transform()->setPosition({s[0], s[1], -3.0f});
    }
}

// ---- The bonus routines ------------------------------------------------------------------------

void WMain::StartCurveClearBonus() {
    // The song is stopped before the routine starts, since the routine plays its own sounds.
    LevelSounds::StopSong();
    StartRoutine(CurveClearBonusRoutine());
}

engine::Routine WMain::CurveClearBonusRoutine() {
    const bool dialogs = CurrentLevelManager && CurrentLevelManager->CurrentDialogManager;
    if (dialogs) LevelLinks::Dialogs().ShowBlockDialog();
    const WTextureResources& res = WTextureResources::Current();
    engine::GameObject* trail = res.pathTrails ? engine::Instantiate(*res.pathTrails) : nullptr;
    std::vector<engine::GameObject*> charging;
    for (WLevelPath* path : levelPaths) {
        if (!res.HoleCharging || !path) continue;
        engine::GameObject* fx = engine::Instantiate(*res.HoleCharging);
        if (path->pathHole) fx->transform()->setPosition(path->pathHole->transform()->position());
        charging.push_back(fx);
    }
    WHUD* hud = WHUD::instance();
    for (WLevelPath* path : levelPaths) {
        if (!path) continue;
        const int last = static_cast<int>(path->pathCordinatesArray.size()) - 1;
        // Pays 100 points every 1200 samples from the last destroyed ball to the path's end. With
        // a last index of 3000 and a start at 0 the stops are 0, 1200 and 2400, which makes 300
        // points. The index itself is advanced, so a path already run through pays nothing more.
        while (path->indexOfLastDestroyedBall < last) {
            co_yield engine::WaitSeconds(0.05);
            // A negative index, meaning before the first sample, is shown at sample 0.
            const auto& s = path->pathCordinatesArray[static_cast<size_t>(std::max(0, path->indexOfLastDestroyedBall))];
            if (hud) hud->IncreseScore(100, {s[0], s[1], -1.0f}, "", 0xFFFFFFFFu, "", -1);
            if (trail) trail->transform()->setPosition({s[0], s[1], -1.0f});
            path->indexOfLastDestroyedBall += 1200;
            LevelSounds::Play(AudioTag::LevelSucceed, PlayMode::Frame);
        }
    }
    co_yield engine::WaitSeconds(0.08);
    if (trail) {
        if (auto* ps = trail->GetComponentInChildren<engine::ParticleSystem>()) ps->Stop();
        engine::Object::Destroy(trail);
    }
    for (engine::GameObject* fx : charging) {
        // The hole effect stops emitting now but is destroyed only after its own duration, so
        // particles already out can fade. Without a particle system it gets one second.
        float life = 1.0f;
        if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) {
            ps->Stop();
            life = ps->main.duration;
        }
        engine::Object::Destroy(fx, life);
    }
    WSceneGame::OpenPopupLevelComplete();
    if (dialogs) LevelLinks::Dialogs().CancelCurrentDialog();
}

// Clears ballsEntered and then waits, one frame's time at a go, until the chains have set it. The
// same flag holds SetSpeedByGameFlow back during the entry. Levels without a tutorial entry end
// here quietly after the wait.
engine::Routine WMain::LevelTutorialRoutine() {
    WChain::ballsEntered = false;
    while (!WChain::ballsEntered) co_yield engine::WaitSeconds(engine::Time::deltaTime());
    auto it = WGameSettings::tutorialLevels.find(WMetaData::currentLevel);
    if (it == WGameSettings::tutorialLevels.end() || it->second.empty()) co_return;
    if (CurrentLevelManager && CurrentLevelManager->CurrentDialogManager)
        LevelLinks::Dialogs().ShowLevelTutorialPage(it->second.front());
}

}  // namespace tamrik
