/*
 * Carries out a ball's part in the game: comparing kinds, finding its path, taking hits, showing
 * power-ups and fitting a shot ball in beside the one it struck. A ball reaches its path through
 * its chain and that chain's owner, so without a chain it has no path. Hits take off ice first,
 * then gum, and then mark the ball through IsForDestroying. Timed effects run as routines on the
 * ball and change its fields after a wait. For a shot ball, Fly moves it,
 * FirstRotateToPositionInPath chooses the turn, RotateToPositionInPath makes each step, and
 * IsInPlaceOnPath tells when the turn has gone far enough.
 */
#include "level/WBall.h"
#include "level/WBallMove.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/LevelSounds.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/WSkull.h"

namespace tamrik {

const engine::Vector3 WBall::kQuadVertices[4] = {
    {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};

namespace {
// The last digit of each of these numbers is the plain colour 1 to 6, which lets the callers get
// it back with % 10. Numbers between the bands, such as 150, are not power-ups.
bool IsNamedPowerUp(int v) {
    return (v >= 101 && v <= 106) || (v >= 121 && v <= 126) || (v >= 141 && v <= 146) || (v >= 181 && v <= 186);
}
bool IsFireflyColour(int v) { return v >= 11 && v <= 16; }
}  // namespace

// The children are made before the WBall component because Awake looks them up by these same names
// and leaves a pointer null for a name it cannot find.
engine::GameObject* WBall::MakeBallObject() {
    engine::World::Hold hold;
    engine::GameObject* root = engine::GameObject::Create("Ball");
    for (const char* child : {kRollTextureName, kPowerUpSpriteName, kSpecialSpriteName, kBoosterSpriteName})
        engine::GameObject::Create(child, root->transform());
    root->AddComponent<WBall>();
    return root;
}

// ---- Kind tests ------------------------------------------------------------------------------

bool WBall::AreCompatibleTypes(WBallType a, WBallType b) {
    const int x = ToInt(a), y = ToInt(b);
    return x == y || (x < 200 && y < 200 && x % 10 == y % 10);
}
bool WBall::AreCompatibleTypes(const WBall* a, const WBall* b) { return a && b && AreCompatibleTypes(a->type, b->type); }
bool WBall::AreCompatibleTypes(const WBall* a, WBallType b) { return a && AreCompatibleTypes(a->type, b); }
bool WBall::AreCompatibleTypes(WBallType a, const WBall* b) { return b && AreCompatibleTypes(a, b->type); }

bool WBall::AreCompatibleTypesInPath(const WBall* a, const WBall* b) {
    return a && b && a->ballState == BallState::INPATH && b->ballState == BallState::INPATH && AreCompatibleTypes(a, b);
}

bool WBall::AreEqualTypes(const WBall* a, const WBall* b) { return a && b && a->type == b->type; }
bool WBall::AreEqualTypes(const WBall* a, WBallType b) { return a && a->type == b; }
bool WBall::AreEqualTypes(WBallType a, const WBall* b) { return b && a == b->type; }

// Strips both firefly and power-up down to the plain colour: 13 becomes 3 and 124 becomes 4. Other
// numbers come back unchanged.
WBallType WBall::UnspecialType(WBallType t) {
    const int v = ToInt(t);
    if (IsFireflyColour(v) || IsNamedPowerUp(v)) return ToBallType(v % 10);
    return t;
}

// Unlike UnspecialType this keeps a firefly colour: 124 becomes 4, but 13 stays 13.
WBallType WBall::UnPowerUpType(WBallType t) {
    const int v = ToInt(t);
    if (v >= 101 && v <= 200 && IsNamedPowerUp(v)) return ToBallType(v % 10);
    return t;
}

// Only the plain colours 1 to 6 can take a power, so a ball that already has one is returned as it
// is. Colour 4 with "slow" becomes 124; an unknown suffix changes nothing.
WBallType WBall::GetPowerUpedType(WBallType t, const std::string& suffix) {
    const int v = ToInt(t);
    if (v > 20 || v < 1 || v > 6) return t;
    if (suffix == "firefly") return ToBallType(10 + v);
    if (suffix == "reverse") return ToBallType(100 + v);
    if (suffix == "slow") return ToBallType(120 + v);
    if (suffix == "stop") return ToBallType(140 + v);
    if (suffix == "plus5") return ToBallType(180 + v);
    return t;
}

bool WBall::AreBallsCollided(const WBall* a, const WBall* b) {
    if (!a || !b) return false;
    // Only the positions are read: the balls' own matrices are left for whoever needs them.
    return AreCentresTouching(a->WorldPositionFast(), b->WorldPositionFast());
}

// Measured in the plane, so balls at different depths can still touch. The extra 0.01 lets balls
// that rest exactly against each other count despite rounding.
bool WBall::AreCentresTouching(engine::Vector3 p, engine::Vector3 q) {
    const float dx = p.x - q.x, dy = p.y - q.y;
    const float reach = WMaths::GetDubleRadiusOfBall() + 0.01f;
    return std::sqrt(dx * dx + dy * dy) <= reach;
}

// The distance is counted in path samples and the paths are not compared, so the answer has
// meaning only for two balls of the same path.
bool WBall::AreBallsCollidedInPath(const WBall* a, const WBall* b) {
    if (!a || !b) return false;
    return std::abs(a->positionInPath - b->positionInPath) <= WMain::GetBallSizeInPath();
}

// ---- On a path -------------------------------------------------------------------------------

WChain* WBall::Chain() const { return myChain.get(); }

// Gives shared ownership from the plain pointer. The result is also null when no shared_ptr owns
// the chain any more, so test it before use.
std::shared_ptr<WChain> WBall::SharedChain() const {
    WChain* chain = myChain.get();
    return chain ? chain->weak_from_this().lock() : nullptr;
}

WLevelPath* WBall::Path() const {
    WChain* chain = myChain.get();
    if (!chain) return nullptr;
    WChainOfChains* owner = chain->Owner();
    return owner ? owner->myLevelPath : nullptr;
}

// A ball in a chain moves at the chain's speed; one without a chain falls back to the level's
// forward speed, or to the static one when there is no level.
int WBall::GetBallSpeed() const {
    if (WChain* chain = myChain.get()) return chain->Speed();
    WMain* main = WMain::Instance();
    return main ? main->GetForwardSpeed() : WMain::ForwardSpeed;
}

bool WBall::MoveInPath(int steps) { return MoveInPath(steps, Path()); }

// Starts with a fresh ParentMatrix for this one ball. A walk over many balls can pass its own to
// the longer overload and share the matrix between them.
bool WBall::MoveInPath(int steps, WLevelPath* path) {
    ParentMatrix parentMatrix;
    return MoveInPath(steps, path, parentMatrix);
}

// The parent must not be null. The result points at the parent's matrix instead of copying it, so
// it must not be kept beyond the parent.
WBall::ParentMatrix WBall::MatrixOf(const engine::Transform* parent) {
    const engine::Matrix4x4& world = parent->localToWorldMatrix();
    // The entries a point's product reads: a unit 3x3 part and no translation. All twelve are
    // compared without stopping at the first that differs, which needs no branches.
    const auto& m = world.m;
    // The comparison is exact, so even a tiny turn or shift gives false and the full product has
    // to be used. The shift sits in row m[3].
    const bool keepsPoints = (m[0][0] == 1.0f) & (m[0][1] == 0.0f) & (m[0][2] == 0.0f) &  //
                             (m[1][0] == 0.0f) & (m[1][1] == 1.0f) & (m[1][2] == 0.0f) &  //
                             (m[2][0] == 0.0f) & (m[2][1] == 0.0f) & (m[2][2] == 1.0f) &  //
                             (m[3][0] == 0.0f) & (m[3][1] == 0.0f) & (m[3][2] == 0.0f);
    return {parent, &world, keepsPoints};
}

engine::Vector3 WBall::WorldPositionFast() const {
    // One ball's position: its parent's matrix is all it needs (whether that matrix keeps
    // points is asked only by the walks that share it across many balls).
    const engine::Transform* t = transform();
    const engine::Transform* parent = t->parent();
    // Without a parent the local position is already the world position.
    if (!parent) return t->localPosition();
    return parent->localToWorldMatrix().MultiplyPoint(t->localPosition());
}


void WBall::SetPositionOfBall() { SetPositionOfBall(Path()); }

void WBall::SetPositionOfBall(WLevelPath* path) {
    if (path && ballState == BallState::INPATH) PlaceOnSample(*path);
}

// The position is held on the last sample: a path of 500 samples leaves it at 499. During a rewind
// the ball is hidden without reporting to WEndLevel that one got through.
void WBall::LeaveAtPathEnd(int length) {
    positionInPath = length - 1;
    gameObject()->SetActive(false);
    if (!WMain::rewindActive()) WEndLevel::BallLeftPath = true;
}

void WBall::ComeBackIntoPlay() {
    gameObject()->SetActive(true);
    RestoreSkullSprite();
}

void WBall::PushOutAtStart(WLevelPath& path) {
    // Pushed back out of the path's start: it waits to come in again.
    UncountEnteredSpecial();
    // The type must be settled before it is stored, since reversedBalls keeps only the number. A
    // firefly ball is first brought to its plain colour and then raised by 10, so 3 and 13 both
    // end as 13.
    if (fireflySprite) type = ToBallType(ToInt(UnspecialType(type)) + 10);
    path.reversedBalls.push_back(type);
    if (WMain* main = WMain::Instance()) main->ballsCreated -= 1;
    transform()->setPosition(WGameSettings::positionOfDeadBalls);
}

// Changes the looks only; `type` stays as it was, so a caller that changes the kind must set both.
void WBall::SetBallTexture(WBallType t) {
    const WTextureResources& res = WTextureResources::Current();
    material.mainTexture = res.GetTextureByBallType(WTextureResources::GetBallNameFromIndex(t));
    material.mask = res.GetMaskTextureByBallType(t);
    material.shadow = res.GetShadowBall(t);
    material.shadowActive = 1.0f;
    if (ballRollTexture) ballRollTexture->SetActive(true);
}

// Returns true only when the ball itself is going. A ball with frozen at 2 and gum on it returns
// false for three hits, two for the ice and one for the gum, and true on the fourth.
bool WBall::Match3DestroyBall(bool withDelay, float delay) {
    if (frozen > 0) {
        DecrementFrozen();
        return false;
    }
    if (gummy) {
        // Cleared before the call, because SetGummySprite takes its broken branch only once the
        // ball is no longer gummy.
        gummy = false;
        SetGummySprite(true);
        return false;
    }
    if (withDelay) DestroyAfterTime(delay);
    else IsForDestroying = true;
    return true;
}

void WBall::DestroyAfterTime(float delay) {
    // The lambda captures nothing and gets the ball as a parameter: parameters are kept in the
    // coroutine's frame, while captures would be gone with the lambda when this method returns.
    auto body = [](WBall* self, float seconds) -> engine::Routine {
        co_yield engine::WaitSeconds(seconds);
        self->IsForDestroying = true;
        WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    };
    StartRoutine(body(this, delay));
}

void WBall::DecrementFrozen() {
    LevelSounds::PlayAt(AudioTag::FrozenBallBroken, PlayMode::Frame, transform()->position());
    // Lowered before the sprite is set, since SetFrozenSprite chooses by the layers that are left.
    frozen -= 1;
    SetFrozenSprite();
    SpawnFrozenFX();
}

void WBall::SetFrozenSprite() {
    const auto& sprites = WTextureResources::Current().frozenBallSprites;
    // One layer shows sprites[0], two show sprites[1]. No layers, or more than there are sprites,
    // clears the overlay.
    if (frozen <= 0 || frozen > static_cast<int>(sprites.size())) specialOverlay.sprite.clear();
    else specialOverlay.sprite = sprites[frozen - 1];
}

void WBall::SpawnFrozenFX() {
    const engine::Template* fx = WTextureResources::Current().IceBrokenFX;
    if (!fx) return;
    engine::GameObject* obj = engine::Instantiate(*fx, transform());
    obj->transform()->setLocalPosition({0, 0, -1});
    engine::Object::Destroy(obj, 1.5f);
}

void WBall::SetGummySprite(bool showBroken) {
    const WTextureResources& res = WTextureResources::Current();
    // The sprite name is taken by value so that the routine has its own copy after the wait.
    auto gumSpriteLater = [](WBall* self, std::string sprite) -> engine::Routine {
        co_yield engine::WaitSeconds(0.35);
        self->specialOverlay.sprite = sprite;
    };
    if (gummy && gameObject()->activeInHierarchy()) {
        // The flag is used up here: this first call shows the gum without the covering effect, and
        // later calls play it.
        if (gummyInPath) {
            gummyInPath = false;
            StartRoutine(gumSpriteLater(this, res.gummyBallSprite));
            return;
        }
        if (res.gummyFX && specialBallSprite) {
            engine::GameObject* fx = engine::Instantiate(*res.gummyFX, specialBallSprite->transform());
            fx->transform()->setLocalPosition({0, 0, 0});
            engine::Object::Destroy(fx, WTextureResources::kEffectDuration);
        }
        StartRoutine(gumSpriteLater(this, res.gummyBallSprite));
        return;
    }
    if (showBroken) {
        specialOverlay.sprite.clear();
        if (res.BallGummyBrokenFX && specialBallSprite) {
            engine::GameObject* fx = engine::Instantiate(*res.BallGummyBrokenFX, specialBallSprite->transform());
            engine::Object::Destroy(fx, 1.0f);
            const engine::Vector3 at = specialBallSprite->transform()->position();
            fx->transform()->setPosition({at.x, at.y, 0.0f});
            // Remembered after its removal has been scheduled, so the reference outlasts the
            // effect by design of the timer and must be checked before use.
            attachedGummyEffect = fx;
        }
        LevelSounds::Play(AudioTag::FrozenBallBroken, PlayMode::Frame);
    }
}

// Three full pulses over the duration, each starting and ending at 0. For a duration of 12, the
// alpha is 1 at 2 seconds and back to 0 at 4. The duration must not be zero.
double WBall::GetPowerUpAlpha(double elapsed, double duration) {
    return (1.0 - std::cos(6.0 * std::numbers::pi * elapsed / duration)) / 2.0;
}

void WBall::StartPowerUpBlink(float duration, const std::string&) {
    if (!gameObject()->activeInHierarchy()) return;
    auto body = [](WBall* self, float length) -> engine::Routine {
        self->powerUpOverlay.color.a = 0.0f;
        double timer = 0.0;
        double last = engine::Time::timeAsDouble();
        while (timer < length - 2.0) {
            if (!WMain::isGamePaused) {
                const double now = engine::Time::timeAsDouble();
                timer += now - last;
                last = now;
                self->powerUpOverlay.color.a = static_cast<float>(GetPowerUpAlpha(timer, length));
            }
            co_yield engine::WaitSeconds(0.1);
        }
        self->powerUpOverlay.color.a = 0.0f;
        self->powerUpOverlay.sprite.clear();
        // The power's glow plays its end.
        if (self->powerUpSprite)
            if (engine::Transform* armature = self->powerUpSprite->transform()->Find("PowerUpIdle/Scaler/armatureName"))
                if (auto* skeleton = armature->gameObject()->GetComponent<engine::SkeletonPlayer>())
                    skeleton->SetAnimation(0, "end", false);
        // The power stays in `type` while the end animation plays and is taken off after these
        // three seconds, so 123 matches as a slow ball until then and becomes 3.
        co_yield engine::WaitSeconds(3.0);
        self->type = UnPowerUpType(self->type);
        if (self->powerUpSprite && self->powerUpSprite->transform()->childCount() > 0)
            engine::Object::Destroy(self->powerUpSprite->transform()->GetChild(0)->gameObject());
    };
    StartRoutine(body(this, duration));
}

// ---- The shot ball ---------------------------------------------------------------------------

void WBall::FirstRotateToPositionInPath(bool addingAfterFlag) {
    WMain* main = WMain::Instance();
    if (!main) return;
    WBall* hit = main->collidedBallWithTheOneFromShooter.get();
    WBall* opposite = main->oppositeCollidedBall.get();
    WLevelPath* path = hit ? hit->Path() : nullptr;
    if (!hit || !path) return;

    const engine::Vector3 me = transform()->position();
    const engine::Vector3 h = hit->transform()->position();
    // The angle at which the shot ball stands as seen from the ball it hit; the turn goes round
    // that centre.
    fitAngle = std::atan2(double(me.y) - h.y, double(me.x) - h.x);
    double step = main->currentLevel.speedOfBallShot * 0.01745329238474369;
    if (main->IsInSpeedUpMode()) step *= 3.0;
    step = -step;

    const int size = WMain::GetBallSizeInPath();
    // The sample where the shot ball should end, one ball size ahead of or behind the hit ball.
    // With a size of 500 and a hit at 2000 this is 2500 or 1500.
    const int target = hit->positionInPath + (WChainOfChains::addingAfter ? size : -size);
    const auto& samples = path->pathCordinatesArray;
    // There is no sample to turn towards beyond either end of the path, so the ball goes back to
    // the shooter's pool and stops being the flying ball.
    if (target < 0 || target >= static_cast<int>(samples.size())) {
        if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(this);
        main->shooterFlyingBall = nullptr;
        return;
    }
    const engine::Vector2 t{samples[target][0], samples[target][1]};
    const float a = WMaths::GetAngleBetweenThreeDots(h.xy(), t, me.xy());
    // Otherwise the place depends on how far the ball has to turn. With a size of 500 and a hit at
    // 2000, an angle of 0 gives 1500, 45 gives 1750 and 90 gives 2000.
    if (addingAfterFlag || opposite) positionInPath = hit->positionInPath;
    else positionInPath = hit->positionInPath - static_cast<int>(size * (1.0f - std::fabs(a) / 90.0f));
    // With a positive shot speed the step now has the sign of the angle. IsInPlaceOnPath relies on
    // this: it waits for the two signs to differ.
    if (a >= 0.0f) step = -step;
    fitAngle = std::fmod(fitAngle + step, 2.0 * std::numbers::pi);
    fitAngleStep = step;
    RotateToPositionInPath(h.xy());
}

void WBall::RotateToPositionInPath(engine::Vector2 centre) {
    // The ball is put one step past fitAngle, and fitAngle catches up at the end. The radius is
    // that of two touching balls, so they stay in contact throughout the turn, and the depth is
    // kept.
    const double angle = fitAngle + fitAngleStep;
    const float r = WMaths::GetDubleRadiusOfBall();
    const engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({centre.x + r * static_cast<float>(std::cos(angle)),
                                   centre.y + r * static_cast<float>(std::sin(angle)), p.z});
    fitAngle += fitAngleStep;
}

bool WBall::IsInPlaceOnPath(engine::Vector2 centre, engine::Vector2 target) const {
    const engine::Vector3 me = transform()->position();
    const float a = WMaths::GetAngleBetweenThreeDots(centre, target, me.xy());
    // The signs start out equal and differ once the ball has passed the target. An angle of
    // exactly 0 does not count yet, so one more step is made.
    return (a > 0.0f && fitAngleStep < 0.0) || (a < 0.0f && fitAngleStep > 0.0);
}

void WBall::Fly() {
    WMain* main = WMain::Instance();
    const float speed = main ? static_cast<float>(main->currentLevel.speedOfBallShot) : 0.0f;
    // Flight follows the ball's own x axis, so its rotation must be set before it is let go. The
    // step grows with the frame time, which keeps the speed even at any frame rate.
    const engine::Vector3 facing = transform()->localRotation() * engine::Vector3{1, 0, 0};
    transform()->setLocalPosition(transform()->localPosition() + facing * (engine::Time::deltaTime() * 2.2f * speed));
}

// ---- Life ------------------------------------------------------------------------------------

void WBall::Awake() {
    engine::Transform* t = transform();
    if (engine::Transform* c = t->Find(kRollTextureName)) ballRollTexture = c->gameObject();
    if (engine::Transform* c = t->Find(kPowerUpSpriteName)) powerUpSprite = c->gameObject();
    if (engine::Transform* c = t->Find(kSpecialSpriteName)) specialBallSprite = c->gameObject();
}

void WBall::Start() {
    // The children are noted a single time, so a later Start cannot add them twice or record a
    // state changed in play.
    if (m_defaultsRecorded) return;
    m_defaultsRecorded = true;
    for (engine::Transform* c : transform()->children())
        if (c->gameObject()->activeSelf()) defaultActive.push_back(c->gameObject());
}

// Turns the noted children back on but hides none of the others. A reference that has become empty
// is passed over.
void WBall::ShowDefaultChildren() {
    for (const engine::Ref<engine::GameObject>& child : defaultActive)
        if (engine::GameObject* go = child.get()) go->SetActive(true);
}

void WBall::RestoreSkullSprite() {
    if (type != WBallType::skull_ball) return;
    // Lowered first, so that AddSkullSprite finds the ball without an attached effect.
    IsSpecialEffectAttached = false;
    WSkull::AddSkullSprite(this);
}

// Takes back the count for a special ball that leaves through the start. It goes by the present
// type, so it must run before the type is changed; plain colours and power-ups have no count here.
void WBall::UncountEnteredSpecial() {
    WMain* main = WMain::Instance();
    if (!main) return;
    switch (type) {
        case WBallType::ball_startBomb: main->startBombEnterd -= 1; break;
        case WBallType::ball_startRocket: main->startRocketEnterd -= 1; break;
        case WBallType::ball_firework: main->fireworkEntered -= 1; break;
        case WBallType::ball_dragonFly: main->dragonflyEntered -= 1; break;
        case WBallType::ball_stone: main->stoneEntered -= 1; break;
        case WBallType::ball_gem: main->gemEntered -= 1; break;
        case WBallType::ball_lava: main->lavaEntered -= 1; break;
        default: break;
    }
}

}  // namespace tamrik
