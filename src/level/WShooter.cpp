/*
 * Loads, aims and fires the balls, and moves the shooter between its standing places.
 * CreateNextBallForShooter fills the waiting slot from the shooter pool, CreateBallForShooter
 * promotes that ball to the firing slot and refills behind it, and ShotCurentBall hands the fired
 * ball to WMain, leaving the firing slot empty. A carried twister or shock wave is set off by
 * CheckCarriedBooster instead of a shot. The flags tutorialAcitve and boosterBlocking hold fire. A
 * jump begins in ReplaceShooter and is advanced by FixedUpdate until the shooter lands.
 */
#include "level/WShooter.h"

#include <algorithm>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/LevelSounds.h"
#include "level/PathSampling.h"
#include "level/WEndLevel.h"
#include "level/WGap.h"
#include "level/WLevelTimer.h"
#include "level/WShooterReplaceArea.h"
#include "level/WTextureResources.h"
#include "level_features/BoosterInGameShockWave.h"
#include "level_features/VyxBoosterInGameTwister.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "level_features/WSkull.h"

namespace tamrik {

void WShooter::Awake() { s_instance = this; }

void WShooter::Start() {
    tutorialAcitve = false;
    boosterBlocking = false;
    auto it = WGameSettings::predefinedFirstShooterBalls.find(WMetaData::currentLevel);
    // Without an entry for the level the list is unset, which sends CreateNextBallForShooter to
    // its other sources.
    if (it != WGameSettings::predefinedFirstShooterBalls.end()) predefinedShooterBalls = it->second;
    else predefinedShooterBalls.reset();
    ballsShooted = 0;
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!ShooterAnimation) ShooterAnimation = GetComponent<engine::SkeletonPlayer>();
    // A negative id means no handler is registered, so the event is hooked up once. The handler
    // captures this object, which is why OnDestroy has to remove it.
    if (animator && m_landingHandler < 0)
        m_landingHandler = animator->AddEventHandler("ShooterDust", std::function<void()>([this] { ShooterDust(); }));
}

void WShooter::OnDestroy() {
    if (animator && m_landingHandler >= 0) animator->RemoveEventHandler(m_landingHandler);
    m_landingHandler = -1;
}

void WShooter::Breathe() {
    if (ShooterAnimation) ShooterAnimation->SetAnimation(0, ShooterIdleAnimationId, true);
}

// The ball must not be null. Place and scale are set after the parent because they are relative to
// it; without a root the ball hangs on the shooter itself.
void WShooter::Hold(WBall* ball, engine::Transform* root, engine::Vector3 scale) {
    engine::Transform* t = ball->transform();
    t->SetParent(root ? root : transform(), false);
    t->setLocalPosition({0.0f, 0.0f, -3.0f});
    t->setLocalScale(scale);
}

// Makes a waiting ball first when there is none; if the pool has nothing to give, the firing slot
// stays as it was. A ball still in the firing slot is simply overwritten, so a caller that
// replaces one must park it in the pool first, as CheckIsMyBallInBallsLeft does.
void WShooter::CreateBallForShooter() {
    if (!nextBallToShoot) CreateNextBallForShooter();
    WBall* ball = nextBallToShoot.get();
    if (!ball) return;
    currentBallToShoot = ball;
    Hold(ball, currentBallToShootRoot, {1.0f, 1.0f, 1.0f});
    // The waiting slot is emptied before the refill, so if the pool runs dry the same ball is not
    // left in both slots.
    nextBallToShoot = nullptr;
    CreateNextBallForShooter();
    if (ball->type == WBallType::firechakra_ball) WMain::GF(WMain::GameFlow::STANDING);
}

// Picks the type from the first source that has one: the level's predefined balls, the types on
// the paths, the types left, then the level's own list. With all of them empty the type stays any.
// An empty pool leaves the waiting slot untouched.
void WShooter::CreateNextBallForShooter() {
    WBallPool* pool = WBallPool::InstanceShooter();
    WBall* ball = pool ? pool->Remove() : nullptr;
    if (!ball) return;
    WBallType type = WBallType::any;
    std::vector<WBallType> onScreen;
    if (predefinedShooterBalls && !predefinedShooterBalls->empty()) {
        type = predefinedShooterBalls->front();
        // Each predefined ball is used up as it is loaded, so the list gives way to the other
        // sources once it runs out.
        predefinedShooterBalls->erase(predefinedShooterBalls->begin());
    } else if (!(onScreen = GetBallsOnScreen()).empty()) {
        Random fresh;
        // The list holds each type once, so the draw ignores how many balls there are: with 30 of
        // one type and 1 of another, each has an even chance.
        RandomExtension::Shuffle(fresh, onScreen);
        type = onScreen.front();
    } else if (!typeOfballsLeft.empty()) {
        RandomExtension::Shuffle(random, typeOfballsLeft);
        type = typeOfballsLeft.front();
    } else if (WMain* main = WMain::Instance(); main && main->currentLevel.typeOfballs && !main->currentLevel.typeOfballs->empty()) {
        type = main->currentLevel.typeOfballs->front();
    }
    ball->type = type;
    ball->transform()->setRotation(transform()->rotation());
    Hold(ball, nextBallToShootRoot, {0.75f, 0.75f, 1.0f});
    ball->SetBallTexture(type);
    nextBallToShoot = ball;
}

std::vector<WBallType> WShooter::GetBallsOnScreen() const {
    std::vector<WBallType> out;
    WMain* main = WMain::Instance();
    if (!main) return out;
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                // Types numbered 180 and up are left out, so they are never offered from here as a
                // ball to shoot.
                if (!bn->Value || ToInt(bn->Value->type) >= 180) continue;
                // A special ball counts as its plain type, so a plain ball and its special version
                // add one entry between them.
                const WBallType plain = WBall::UnspecialType(bn->Value->type);
                if (std::find(out.begin(), out.end(), plain) == out.end()) out.push_back(plain);
            }
        }
    }
    return out;
}

void WShooter::CheckIsMyBallInBallsLeft() {
    // With an empty list every ball would look missing and be replaced for nothing.
    if (typeOfballsLeft.empty()) return;
    auto missing = [this](const WBall* ball) {
        // Types numbered above 200 are never treated as missing, so such a ball stays loaded
        // whatever the list holds.
        return ToInt(ball->type) <= 200 &&
               std::find(typeOfballsLeft.begin(), typeOfballsLeft.end(), ball->type) == typeOfballsLeft.end();
    };
    // A replaced ball goes back to the shooter pool (it is parked there), so it can be loaded
    // again later instead of being lost.
    if (WBall* current = currentBallToShoot.get(); current && missing(current)) {
        // The slot is cleared and the ball parked before a new one is requested, so the refill can
        // draw on the pool even if it was empty.
        currentBallToShoot = nullptr;
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(current);
        CreateBallForShooter();
    }
    if (WBall* next = nextBallToShoot.get(); next && missing(next)) {
        nextBallToShoot = nullptr;
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(next);
        CreateNextBallForShooter();
    }
}

// Recognises a booster by the name of a child object, so renaming one breaks the check.
// ZorbelBallBomb counts here and prevents a swap, but CheckCarriedBooster does not stop it, so
// that ball flies like an ordinary shot.
bool WShooter::CarriesBooster() const {
    WBall* ball = currentBallToShoot.get();
    if (!ball) return false;
    for (const char* name : {"ZorbelBallBomb", "TwisterBall", "ZorbelFireBomb"})
        if (ball->transform()->Find(name)) return true;
    return false;
}

bool WShooter::IsShotInFlight() const {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    // The flight ends when the ball joins a path, even if WMain still refers to it; any other
    // state counts as flying.
    return shot && shot->ballState != WBall::BallState::INPATH;
}

}  // namespace tamrik

// ---- Aiming, shooting, swapping and moving ----------------------------------------------------

namespace tamrik {

namespace {
void PlayState(engine::Animator* animator, const char* state) {
    if (animator) animator->Play(state);
}
}  // namespace

void WShooter::FixedUpdate() {
    // A pause freezes the jump midway, and it resumes from the same point.
    if (isMoving && !WMain::isGamePaused) MoveTowardsReplaceArea();
}

bool WShooter::CanShoot() const {
    WMain* main = WMain::Instance();
    return main && main->gameIsStarted && !main->IsStartSlowDownOn && !tutorialAcitve && !IsShotInFlight() &&
           !WMain::isGamePaused && !boosterBlocking && !WMain::rewindActive() && !main->IsInSpeedUpMode() &&
           !WEndLevel::EndGameBallsEntering() && !WEndLevel::IsEndGame();
}

// Returns true only when a ball leaves the shooter. False can also mean that a booster went off,
// and by then the shot has been counted and the gaps cleared.
bool WShooter::ShotCurentBall() {
    if (!CanShoot()) return false;
    WBall* ball = currentBallToShoot.get();
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    ballsShooted += 1;
    WSkull::ShotHappend = true;
    WGap::ClearGaps();
    if (ball->type == WBallType::firechakra_ball) {
        WChakraNew::ShootHappened = true;
        main->TimerInstance()->SpecialBlock = true;
        if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
    }
    // When a booster goes off, the ball stays in the firing slot and can be shot later.
    if (!CheckCarriedBooster()) return false;

    ball->ballState = WBall::BallState::FLYING;
    PlayState(animator, "Shooter_shoot");
    if (ShooterAnimation) {
        ShooterAnimation->SetAnimation(0, ShooterAttackAnimationId, false);
        // The attack plays once; the looping idle queued behind it keeps the shooter from stopping
        // in its last pose.
        ShooterAnimation->AddAnimation(0, ShooterIdleAnimationId, true, 0.3f);
    }
    if (currentBallToShootRoot && currentBallToShootRoot->parent())
        if (auto* holder = currentBallToShootRoot->parent()->gameObject()->GetComponent<engine::Animator>())
            holder->Play("CurentBall_in");
    // From here IsShotInFlight sees the ball, so CanShoot refuses another shot until it reaches a
    // path.
    main->shooterFlyingBall = ball;
    if (currentBallToShootRoot) currentBallToShootRoot->setLocalScale({1.0f, 1.0f, 1.0f});
    {
        const engine::Vector3 p = ball->transform()->position();
        ball->transform()->setPosition({p.x, p.y, -7.0f});
    }
    const WTextureResources& res = WTextureResources::Current();
    if (ToInt(ball->type) <= 20 && res.ballTrail) {
        engine::GameObject* trail = engine::Instantiate(*res.ballTrail, ball->transform());
        trail->transform()->setLocalPosition({0.0f, 0.0f, 0.2f});
        // The trail starts with no extent along x.
        trail->transform()->setLocalScale({0.0f, 1.0f, 1.0f});
        if (auto* line = trail->GetComponent<engine::LineRenderer>()) {
            const Color32 c = WTextureResources::GetColorByBallType(ball->type);
            engine::Gradient g;
            // The colour runs from the ball's own to a pale yellow, while the opacity stays full
            // up to 0.3 and drops to nothing at 1.
            g.SetKeys({{engine::Color::FromBytes(c.r, c.g, c.b), 0.0f}, {{1.0f, 237.0f / 255.0f, 122.0f / 255.0f, 1.0f}, 1.0f}},
                      {{1.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}});
            line->setColorGradient(g);
            line->setSortingLayerName("Shooter");
            line->setSortingOrder(-1);
        }
        ball->ballTrail = trail;
    }
    // The order matters: the ball is lined up with its holder while still attached, then moved to
    // BallsRoot with its world pose kept, so it leaves in the aimed direction and later turns of
    // the shooter do not move it.
    ball->transform()->setLocalRotation(engine::Quaternion::identity());
    ball->transform()->SetParent(main->BallsRoot, true);
    // Keeping the world pose can change the local scale, so it is set again after the move.
    ball->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    ball->Fly();
    currentBallToShoot = nullptr;
    LevelSounds::PlayAt(AudioTag::BallRelease, PlayMode::Frame, ball->transform()->position());
    return true;
}

// Returns true when the shot may go ahead and false when a booster was set off in its place. The
// twister is looked for first, so it wins if both are present.
bool WShooter::CheckCarriedBooster() {
    WBall* ball = currentBallToShoot.get();
    if (!ball) return true;
    engine::Transform* twister = ball->transform()->Find("TwisterBall");
    engine::Transform* shockWave = twister ? nullptr : ball->transform()->Find("ZorbelFireBomb");
    if (!twister && !shockWave) return true;
    boosterBlocking = true;
    // The booster that goes off releases the hold when its effect ends; with none to go off
    // nothing would, so the hold ends at once.
    float hold = 3.8f;
    bool released = false;
    if (twister) {
        if (auto* booster = twister->gameObject()->GetComponent<VyxBoosterInGameTwister>()) {
            booster->RollUpBalls();
            released = true;
        }
    } else {
        hold = 2.0f;
        engine::Object::Destroy(shockWave->gameObject());
        // Detaching takes the object out of the ball's children at once, so later searches by name
        // do not find it and the child indices below do not count it.
        shockWave->SetParent(nullptr, true);
        // The wave armed beside the ball goes off.
        if (engine::Transform* root = ball->transform()->parent())
            for (engine::Transform* child : root->children())
                if (auto* wave = child->gameObject()->GetComponent<BoosterInGameShockWave>();
                    wave && child->gameObject()->name() == "ShockWaveBall" && !wave->fired()) {
                    wave->SpitFire();
                    released = true;
                    break;
                }
    }
    if (!released) boosterBlocking = false;
    // Child order carries meaning here: index 0 is shown and index 3 hidden, so adding or
    // reordering the ball's children changes what appears.
    const auto& children = ball->transform()->children();
    if (!children.empty()) children[0]->gameObject()->SetActive(true);
    if (children.size() > 3) {
        children[3]->gameObject()->SetActive(false);
        ball->specialOverlay.sprite.clear();
    }
    if (WMain* main = WMain::Instance()) main->comboCounter = 0;
    if (WHUD* hud = WHUD::instance()) hud->ActivateBoosterCancelButton(false);
    DisableShooterForASecond();
    // The game stands still while the booster's effect starts.
    if (WHUD* hud = WHUD::instance()) StartRoutine(hud->StopAllFor(hold));
    return false;
}

void WShooter::ReplaceBallForShootAndCurrentBall() {
    WMain* main = WMain::Instance();
    WBall* current = currentBallToShoot.get();
    WBall* next = nextBallToShoot.get();
    if (!main || !main->gameIsStarted || !current || !next) return;
    // Balls of equal type would swap with no visible result, and a ball with a booster or a
    // firechakra ball has to stay in the firing slot. A waiting firechakra ball may still move up,
    // which is handled below.
    if (current->type == next->type || CarriesBooster() || current->type == WBallType::firechakra_ball) return;
    currentBallToShoot = next;
    nextBallToShoot = current;
    Hold(next, currentBallToShootRoot, {1.0f, 1.0f, 1.0f});
    Hold(current, nextBallToShootRoot, {0.75f, 0.75f, 1.0f});
    if (next->type == WBallType::firechakra_ball) {
        WMain::GF(WMain::GameFlow::STANDING);
        main->TimerInstance()->SpecialBlock = true;
    }
}

void WShooter::SetRotationOfShooter(engine::Vector3 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(transform()->position());
    // The angle is measured on the screen from the shooter to the point: 100 pixels right and 100
    // up gives 45 degrees, and straight right gives 0.
    const float angle = std::atan2(screenPoint.y - s.y, screenPoint.x - s.x) * engine::Mathf::Rad2Deg;
    transform()->setRotation(engine::Quaternion::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
    // Resetting the world rotation keeps the base level while the shooter turns.
    if (postolje) postolje->transform()->setRotation(engine::Quaternion::identity());
}

void WShooter::DisableShooterForASecond() {
    // The shooter is passed as an argument, not captured: the lambda is gone when this method
    // returns, while the routine still has half a second to run on its own copy of the pointer.
    auto block = [](WShooter* self) -> engine::Routine {
        self->tutorialAcitve = true;
        co_yield engine::WaitSeconds(0.5);
        self->tutorialAcitve = false;
    };
    StartRoutine(block(this));
}

engine::Vector3 WShooter::ShooterPlace(const Vector2Serializer& p) {
    const engine::Vector2 w = Vector2Extension::Rotate(PathSampling::EditorToWorld(p.ToVector2()), -90.0f);
    return {w.x, w.y, 0.0f};
}

// An empty list leaves the shooter where it stands. One position just moves it, with no areas
// made. With several, each gets an area and the shooter starts on the first.
void WShooter::SetShooterPositions(const std::vector<Vector2Serializer>& positions) {
    replaceAreaList.clear();
    currentReplaceArea = nullptr;
    if (positions.empty()) return;
    if (positions.size() == 1) {
        transform()->setPosition(ShooterPlace(positions[0]));
        return;
    }
    // Each area receives its own copy of the base, so the shooter's own is hidden.
    if (postolje) postolje->SetActive(false);
    for (size_t i = 0; i < positions.size(); ++i) {
        engine::GameObject* area =
            replaceAreaTemplate ? engine::Instantiate(*replaceAreaTemplate) : engine::GameObject::Create("");
        replaceAreaList.push_back(area);
        CopyBaseUnder(area);
        area->setName("ReplaceArea" + std::to_string(i + 1));
        area->transform()->setPosition(ShooterPlace(positions[i]));
        WShooterReplaceArea* spot = area->GetComponent<WShooterReplaceArea>();
        if (!spot) spot = area->AddComponent<WShooterReplaceArea>();
        spot->shooter = this;
        if (i == 0) {
            transform()->setPosition(area->transform()->position());
            // An inactive area is the one the shooter occupies; ReplaceShooter keeps this up by
            // switching the two areas on every jump.
            spot->isActive = false;
            currentReplaceArea = spot;
        } else {
            spot->isActive = true;
        }
        if (replaceAreaRoot) area->transform()->SetParent(replaceAreaRoot, true);
    }
}

// Copies only the base's name, placement and sprite, at 94 percent of its width and height; its
// children and other components are not carried over.
void WShooter::CopyBaseUnder(engine::GameObject* area) {
    if (!postolje || !area) return;
    engine::GameObject* copy = engine::GameObject::Create(postolje->name(), area->transform());
    copy->transform()->setLocalPosition(postolje->transform()->localPosition());
    const engine::Vector3 s = postolje->transform()->localScale();
    copy->transform()->setLocalScale({s.x * 0.94f, s.y * 0.94f, s.z});
    // The copy shows what the base shows, whatever its art.
    if (auto* from = postolje->GetComponent<engine::SpriteRenderer>()) {
        auto* to = copy->AddComponent<engine::SpriteRenderer>();
        to->setSprite(from->sprite());
        to->setColor(from->color());
        to->setSortingLayerName(from->sortingLayerName());
        to->setSortingOrder(from->sortingOrder());
    }
    // The original has been hidden by the time this runs, so the copy is switched on explicitly.
    copy->SetActive(true);
}

// Expects an area other than the current one, since the old area is made active again after the
// new one is made inactive. It only starts the jump; MoveTowardsReplaceArea carries it out.
void WShooter::ReplaceShooter(WShooterReplaceArea* area) {
    if (!area) return;
    LevelSounds::Play(AudioTag::ShooterJump, PlayMode::Frame);
    const engine::Vector3 from = currentReplaceArea ? currentReplaceArea->transform()->position() : transform()->position();
    const engine::Vector3 to = area->transform()->position();
    moveDistance = engine::Vector2{to.x - from.x, to.y - from.y}.magnitude();
    area->isActive = false;
    if (currentReplaceArea) currentReplaceArea->isActive = true;
    currentReplaceArea = area;
    moveTarget = to;
    isMoving = true;
    PlayState(animator, "ShooterTranslate");
    // The jump's timeline is stretched over the jump itself, so its landing moment comes as
    // the shooter lands, however far it jumps.
    if (animator && moveDistance > 0.0f)
        if (auto controller = engine::AnimatorController::Find(animator->controllerName());
            controller && !controller->layers().empty())
            if (const engine::AnimatorState* jump = controller->layers()[0].Find("ShooterTranslate"))
                animator->setSpeed(jump->length / (moveDistance / kJumpSpeed));
    // Stops the idle animation for the length of the jump; Breathe starts it again on landing.
    if (ShooterAnimation) ShooterAnimation->ClearTrack(0);
}

void WShooter::MoveTowardsReplaceArea() {
    const engine::Vector3 p = transform()->position();
    // The target takes the shooter's own depth, so a jump changes only x and y.
    const engine::Vector3 target{moveTarget.x, moveTarget.y, p.z};
    const float step = kJumpSpeed * engine::Time::fixedDeltaTime();
    const engine::Vector3 delta = target - p;
    const float left = delta.magnitude();
    // Within one step of the target the shooter is placed exactly on it, which prevents
    // overshooting and a division by zero.
    const engine::Vector3 next = left <= step || left == 0.0f ? target : p + delta * (step / left);
    transform()->setPosition(next);
    const float d = engine::Vector2{target.x - next.x, target.y - next.y}.magnitude();
    const float half = moveDistance / 2.0f;
    // Measures the distance to the nearer end of the jump, so the shooter grows until halfway and
    // then shrinks. Over a distance of 4, with 2 left the scale is 1.5, with 1 left 1.25, and at
    // either end 1.
    const float along = d <= half ? d : moveDistance - d;
    const float scale = half > 0.0f ? 1.0f + 0.5f * (along / half) : 1.0f;
    transform()->setLocalScale({scale, scale, 1.0f});
    if ((target - next).sqrMagnitude() < 1e-10f) {
        isMoving = false;
        transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        // Restored before the idle state plays, which would otherwise run at the jump's stretched
        // speed.
        if (animator) animator->setSpeed(1.0f);
        PlayState(animator, "Shooter_idle");
        Breathe();
        StartRoutine(DustRoutine());
    }
}

// Runs from the animation event registered in Start, at the landing moment of the jump's timeline.
void WShooter::ShooterDust() {
    Breathe();
    LevelSounds::Play(AudioTag::ShooterLanding, PlayMode::Frame);
    StartRoutine(DustRoutine());
    if (trailParticles) {
        trailParticles->Stop();
        // The object stays for the length of the dust, or 1 second without any, so particles
        // already out can finish. The pointer is dropped at once, so a later landing does not
        // touch it.
        engine::Object::Destroy(trailParticles->gameObject(), dustParticles ? dustParticles->main.duration : 1.0f);
        trailParticles = nullptr;
    }
}

engine::Routine WShooter::DustRoutine() {
    if (!dustParticles) co_return;
    engine::GameObject* dust = dustParticles->gameObject();
    dust->SetActive(true);
    dustParticles->Play();
    co_yield engine::WaitSeconds(dustParticles->main.duration);
    // The particles may have been destroyed during the wait, so they are checked again before
    // their object is used.
    if (dustParticles) dust->SetActive(false);
}

}  // namespace tamrik
