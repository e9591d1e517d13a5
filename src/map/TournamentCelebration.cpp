/*
 * Plays the tournament reward overlays: a trophy with flying coins, and a shorter booster reward
 * made of two sounds and a timed end. Both take hold of the map through Hold, which stops touches
 * and orientation changes, and let go through Finish, which acts once however the overlay ends.
 * The trophy's pose is computed from its animator's clock in LateUpdate, apart from the coins.
 * Each coin runs its own routine and reports to CoinArrived, and Update closes the celebration
 * when enough have been counted.
 */
#include "map/TournamentCelebration.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/OrientationManager.h"
#include "core/Random.h"
#include "core/Task.h"
#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEase.h"
#include "engine/tween/Tweens.h"
#include "map/MapJobLinks.h"
#include "map/MapManager.h"
#include "engine/Math.h"

namespace tamrik {

using namespace engine;

namespace {

RunRandom<Random> g_random;

// Scales one random draw to the range: for -2 to 2, a draw of 0.75 gives 1.
float Between(float low, float high) { return low + (high - low) * static_cast<float>(g_random.get().NextDouble()); }

constexpr const char* kTrophySprite = "Tournament/Trophy";
constexpr const char* kGlowSprite = "Tournament/TrophyGlow";
using engine::kPi;

// A gold cup with two handles and a star, on a stem and a dark plinth (256 x 256, y down).
void DrawTrophy(Bitmap& img) {
    namespace paint = engine::paint;
    // The shapes are distance functions, negative inside. With y pointing down, the intersection
    // keeps the ellipse below y = 44, which cuts the bowl flat at the top, and the rounded box
    // adds the rim there.
    auto bowl = [](Vector2 p) {
        const float round = paint::Ellipse(p, {128, 76}, {74, 80});
        return paint::Union(paint::Intersect(round, 44.0f - p.y), paint::RoundedBox(p, {128, 44}, {84, 12}, 8));
    };
    auto handles = [](Vector2 p) {
        // The absolute distance to a circle of radius 34, less 8, leaves a ring from radius 26 to
        // 42.
        return paint::Union(std::fabs(paint::Circle(p, {58, 92}, 34)) - 8.0f,
                            std::fabs(paint::Circle(p, {198, 92}, 34)) - 8.0f);
    };
    auto stem = [](Vector2 p) {
        return paint::Union(paint::Union(paint::RoundedBox(p, {128, 172}, {13, 26}, 4), paint::Ellipse(p, {128, 152}, {28, 10})),
                            paint::RoundedBox(p, {128, 204}, {52, 12}, 6));
    };
    auto plinth = [](Vector2 p) { return paint::RoundedBox(p, {128, 232}, {70, 16}, 6); };
    auto cup = [=](Vector2 p) { return paint::Union(paint::Union(bowl(p), handles(p)), stem(p)); };
    // A round metal: light left of the middle, deep at the edges.
    auto gold = [](Vector2 p, float) {
        // Runs from -1 at x = 12 through 0 at x = 108 to 1 at x = 204. At x = 156 it is 0.5,
        // halfway from light to deep.
        const float across = std::clamp((p.x - 108.0f) / 96.0f, -1.0f, 1.0f);
        const Color light = paint::Hex(0xFFF1A8), mid = paint::Hex(0xF7C23A), deep = paint::Hex(0xB8720F);
        Color c = across < 0 ? paint::Mix(light, mid, -across) : paint::Mix(light, deep, across);
        // A narrow bright stripe centred on x = 96, cut off from y = 140 down. White is mixed in
        // at 0.7 on the centre line and at about 0.26 seven pixels to either side.
        const float shine = std::exp(-std::pow((p.x - 96.0f) / 7.0f, 2.0f)) * (p.y < 140 ? 1.0f : 0.0f);
        return paint::Mix(c, Color::white(), 0.7f * shine);
    };
    // Later fills cover earlier ones, so the dark outline, the whole shape grown by 5 pixels, must
    // be painted first.
    paint::Fill(img, [=](Vector2 p) { return paint::Union(cup(p), plinth(p)) - 5.0f; }, paint::Hex(0x5A300A));
    paint::Fill(img, cup, gold);
    paint::Fill(img, plinth, [](Vector2 p, float) {
        // The plinth spans y = 216 to 248, so the mix goes from 0 at its top to 1 at its foot.
        return paint::Mix(paint::Hex(0x8A2E2E), paint::Hex(0x4A1414), (p.y - 216.0f) / 32.0f);
    });
    paint::Fill(img, [](Vector2 p) { return paint::RoundedBox(p, {128, 232}, {30, 6}, 2); }, paint::Hex(0xF2C14E));
    const std::vector<Vector2> star = paint::StarPoints({128, 96}, 30, 13, 5, 180);
    // The star grown by 3 pixels goes down first and is left showing as its border.
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, star) - 3.0f; }, paint::Hex(0xB8720F));
    paint::Fill(img, [&](Vector2 p) { return paint::Polygon(p, star); }, paint::Hex(0xFFF7CC));
}

// Soft rays around a bright middle, for behind the trophy.
void DrawGlow(Bitmap& img) {
    namespace paint = engine::paint;
    const Vector2 c{128, 128};
    paint::Fill(img, [=](Vector2 p) { return paint::Circle(p, c, 127); }, [=](Vector2 p, float) {
        const Vector2 d = p - c;
        const float r = d.magnitude() / 127.0f;
        // The cosine peaks twelve times around the circle, giving twelve rays; the cube narrows
        // them.
        const float rays = std::pow(0.5f + 0.5f * std::cos(12.0f * std::atan2(d.y, d.x)), 3.0f);
        // The rays fade towards the edge, and the bright middle ends at r = 0.625. At r = 0.5 the
        // alpha is 0.4 + 0.04 = 0.44 along a ray and 0.04 between two.
        const float a = std::clamp(rays * (1.0f - r) * 0.8f + std::pow(std::max(0.0f, 1.0f - r * 1.6f), 2.0f), 0.0f, 1.0f);
        return Color(1.0f, 0.93f, 0.6f, a);
    });
}

}  // namespace

// ---- the trophy ----

void CelebrationBodyScript::Register() {
    // May be called again freely: each sprite and the controller are registered only if not yet
    // known.
    if (!Sprites::IsRegistered(kTrophySprite)) Sprites::RegisterSprite(kTrophySprite, 256, 256, DrawTrophy);
    if (!Sprites::IsRegistered(kGlowSprite)) Sprites::RegisterSprite(kGlowSprite, 256, 256, DrawGlow);
    if (AnimatorController::Find(kController)) return;
    auto controller = AnimatorController::Define(kController);
    controller->AddState(kState, kLength)
        .Event(0.0f, "TrophyAppear")
        .Event(kHitAt, "TrophyHit")
        .Event(kLeaveAt, "TrophyLeave")
        .Event(kLength, "FinishAnim");
    controller->SetDefaultState(kState);
}

// Depends on the time alone, in seconds. Before 0 and from kLength on it returns the starting
// pose, with zero scale and alpha, so nothing is seen.
CelebrationBodyScript::Pose CelebrationBodyScript::PoseAt(float t) {
    Pose pose{{0, 0, 1}, 0, 0, 0, 0, 0};
    if (t < 0) return pose;
    if (t < kHitAt) {
        // Falls from above, growing to its size.
        const float k = t / kHitAt;
        // Halfway through the fall the scale is 0.5 + 0.5 * 0.75 = 0.875 and the height 3 * (1 -
        // 0.25) = 2.25. The alpha is already full at k = 0.4.
        const float s = 0.5f + 0.5f * TweenEasing::Evaluate(TweenEase::OutQuad, k);
        pose.scale = {s, s, 1};
        pose.y = 3.0f * (1.0f - TweenEasing::Evaluate(TweenEase::InQuad, k));
        pose.alpha = std::min(1.0f, k * 2.5f);
        return pose;
    }
    if (t < kLeaveAt) {
        // Lands: squashed, springs back, and rocks a little while the glow turns behind it.
        const float since = t - kHitAt;
        // A fast dying oscillation that starts at 1, so the landing begins at 1.18 wide and 0.82
        // high. Height and rotation start at 0, which joins on to the end of the fall.
        const float bump = std::exp(-since * 9.0f) * std::cos(since * 28.0f);
        pose.scale = {1.0f + 0.18f * bump, 1.0f - 0.18f * bump, 1};
        pose.y = 0.08f * std::sin(since * 4.0f);
        pose.rotation = 3.0f * std::sin(since * 6.0f) * std::min(1.0f, since * 4.0f);
        pose.alpha = 1;
        // The glow takes a quarter of a second to reach scale 2 and alpha 0.85, the values the
        // leaving phase starts from. Change them together.
        const float in = std::min(1.0f, since / 0.25f);
        pose.glowScale = 1.6f + 0.4f * TweenEasing::Evaluate(TweenEase::OutBack, in, 1.70158f);
        pose.glowAlpha = 0.85f * in;
        return pose;
    }
    if (t < kLength) {
        // Leaves upwards, shrinking and fading.
        const float k = (t - kLeaveAt) / (kLength - kLeaveAt);
        // This easing first goes below zero, so the trophy swells a little before it shrinks.
        const float s = 1.0f - TweenEasing::Evaluate(TweenEase::InBack, k, 1.70158f);
        pose.scale = {std::max(0.0f, s), std::max(0.0f, s), 1};
        pose.y = 2.5f * TweenEasing::Evaluate(TweenEase::InQuad, k);
        pose.alpha = 1.0f - k;
        pose.glowScale = 2.0f * (1.0f - k);
        pose.glowAlpha = 0.85f * (1.0f - k);
        return pose;
    }
    return pose;
}

CelebrationBodyScript* CelebrationBodyScript::Create(CelebrationScript* celebration) {
    // The controller must be defined before the animator below is created with its name.
    Register();
    GameObject* go = GameObject::Create("CelebrationBody", celebration->transform());
    go->setLayer(celebration->gameObject()->layer());
    auto* body = go->AddComponent<CelebrationBodyScript>();
    body->Celebration = celebration;
    // Parts start fully clear, so they stay unseen until a pose is applied.
    auto part = [go](const char* name, const char* sprite, int order) {
        GameObject* child = GameObject::Create(name, go->transform());
        child->setLayer(go->layer());
        child->transform()->setLocalPosition({0, kTrophyY, 0});
        auto* renderer = child->AddComponent<SpriteRenderer>();
        renderer->setSprite(Sprites::TryLoad(sprite));
        renderer->setSortingLayerName("Dialogs");
        renderer->setSortingOrder(order);
        renderer->setColor(Color(1, 1, 1, 0));
        return renderer;
    };
    // In front of the map, behind the coins and the reward's amount.
    body->GlowRenderer = part("TrophyGlow", kGlowSprite, 98);
    body->TrophyRenderer = part("Trophy", kTrophySprite, 99);
    body->Apply(PoseAt(-1));
    auto* animator = go->AddComponent<Animator>(kController);
    body->BodyAnimator = animator;
    Ref<CelebrationBodyScript> self = body;
    // Turns a member function into a handler that does nothing once the body is gone.
    auto forward = [self](void (CelebrationBodyScript::*event)()) {
        return [self, event] {
            if (self) ((*self).*event)();
        };
    };
    animator->AddEventHandler("TrophyAppear", forward(&CelebrationBodyScript::TrophyAppear));
    animator->AddEventHandler("TrophyHit", forward(&CelebrationBodyScript::TrophyHit));
    animator->AddEventHandler("TrophyLeave", forward(&CelebrationBodyScript::TrophyLeave));
    animator->AddEventHandler("GenerateAndSendCoins", forward(&CelebrationBodyScript::GenerateAndSendCoins));
    animator->AddEventHandler("FinishAnim", forward(&CelebrationBodyScript::FinishAnim));
    animator->Play(kState, 0, 0.0f);
    return body;
}

void CelebrationBodyScript::TrophyAppear() { AudioManager::Play(AudioTag::TournamentTrophyEnter, PlayMode::Multiple); }
void CelebrationBodyScript::TrophyHit() { AudioManager::Play(AudioTag::TournamentTrophyHit, PlayMode::Multiple); }
void CelebrationBodyScript::TrophyLeave() { AudioManager::Play(AudioTag::TournamentTrophyExit, PlayMode::Multiple); }

void CelebrationBodyScript::GenerateAndSendCoins() {
    AudioManager::Play(AudioTag::TournamentTrophyCoins, PlayMode::Multiple);
    if (Celebration) Celebration->StartSendingCoins();
}

void CelebrationBodyScript::LateUpdate() {
    if (!BodyAnimator) return;
    const AnimatorStateInfo info = BodyAnimator->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName(kState)) return;
    // Normalized time multiplied by the state's length gives the seconds PoseAt expects. Reading
    // the animator's clock keeps the picture in step with the sound events on the same timeline.
    Apply(PoseAt(info.normalizedTime * info.length));
}

void CelebrationBodyScript::Apply(const Pose& pose) {
    if (TrophyRenderer) {
        Transform* t = TrophyRenderer->transform();
        t->setLocalPosition({0, kTrophyY + pose.y, 0});
        t->setLocalScale(pose.scale * kTrophySize);
        t->setLocalEulerAngles({0, 0, pose.rotation});
        TrophyRenderer->setColor(Color(1, 1, 1, pose.alpha));
    }
    if (GlowRenderer) {
        Transform* t = GlowRenderer->transform();
        t->setLocalScale({pose.glowScale * kTrophySize, pose.glowScale * kTrophySize, 1});
        // The glow turns 40 degrees a second on its own count, independent of the pose, and wraps
        // at 360: 350 plus half a second gives 10.
        m_glowAngle = std::fmod(m_glowAngle + 40.0f * Time::deltaTime(), 360.0f);
        t->setLocalEulerAngles({0, 0, m_glowAngle});
        GlowRenderer->setColor(Color(1, 1, 1, pose.glowAlpha));
    }
}

MapOverlayHold::Fit MapOverlayHold::FitToCamera(float orthographicSize, float aspect) {
    const float h = 2.0f * orthographicSize;
    const float w = h * aspect;
    // Views at least 13.3 wide and 20 high keep scale 1; each shortfall shrinks it. Size 8 with
    // aspect 0.5 is a view 8 wide and 16 high: 8 / 13.3 is about 0.6, times 0.8 gives about 0.48.
    float s = w < 13.3f ? w / 13.3f : 1.0f;
    if (h < 20.0f) s = s * h / 20.0f;
    return Fit{s, Vector2{10.0f * w, 10.0f * h}};
}

TournamentBoosterRewardCelebration* TournamentBoosterRewardCelebration::Create() {
    GameObject* go = GameObject::Create("TournamentBoosterRewardCelebration");
    go->setLayer(LayerMask::UI);
    return go->AddComponent<TournamentBoosterRewardCelebration>();
}

// Each Hold needs a Finish to give touches and orientation back. Without a camera the scale is
// left as it is, and without a map no touches are cancelled.
void MapOverlayHold::Hold(Camera* camera, MapManager* map, std::function<void()> done) {
    m_camera = camera;
    m_map = map;
    m_done = std::move(done);
    if (camera) {
        const Fit fit = FitToCamera(camera->orthographicSize(), camera->aspect());
        transform()->setLocalScale({fit.scale, fit.scale, 1.0f});
    }
    transform()->setPosition({0, 0, 0});
    if (m_map) m_map->CancelAllTouches();
    OrientationManager::DisableOrientationChange(camera);
}

void MapOverlayHold::Finish() {
    if (m_destroyed) return;
    // Set before the callback, so that a callback which destroys the overlay cannot run this a
    // second time. The callback comes last, when touches and orientation are already restored.
    m_destroyed = true;
    OrientationManager::EnableOrientationChange();
    if (m_map) m_map->EnableAllTouches();
    MapJobLinks::Panels().EnableUpdatingBalance();
    if (auto done = std::exchange(m_done, nullptr)) done();
}

void MapOverlayHold::SelfDestroy() {
    if (m_destroyed) return;
    // Finishing first means the OnDestroy that follows finds the work done and does nothing.
    Finish();
    Object::Destroy(gameObject());
}

void MapOverlayHold::OnDestroy() {
    // An overlay destroyed from outside still releases the map and reports done; when the
    // application is quitting this is skipped.
    if (!Application::isQuitting()) Finish();
}

void TournamentBoosterRewardCelebration::Init(Camera* camera, MapManager* map, std::function<void()> done) {
    Hold(camera, map, std::move(done));
    // The overlay's own short animation: in, hold, out, gone.
    PlayTournamentRewardInSfx();
    // Both delays count from this call, so kEndSeconds is the overlay's whole life and not the
    // time after the out sound.
    Invoke("PlayTournamentRewardOutSfx", [this] { PlayTournamentRewardOutSfx(); }, kOutSeconds);
    Invoke("SelfDestroy", [this] { SelfDestroy(); }, kEndSeconds);
}

void TournamentBoosterRewardCelebration::PlayTournamentRewardInSfx() {
    AudioManager::Play(AudioTag::TournamentBoosterRewardIn, PlayMode::Frame);
}

void TournamentBoosterRewardCelebration::PlayTournamentRewardOutSfx() {
    AudioManager::Play(AudioTag::TournamentBoosterRewardOut, PlayMode::Frame);
}

CelebrationScript* CelebrationScript::Create() {
    // Drawn by the interface camera, over the map.
    GameObject* go = GameObject::Create("TournamentCelebration");
    go->setLayer(LayerMask::UI);
    auto* script = go->AddComponent<CelebrationScript>();
    script->CoinCenter = GameObject::Create("CoinCenter", go->transform());
    script->CoinSprite = Sprites::TryLoad("UI/Coin");
    // The body copies this object's layer, so the layer has to be set beforehand. Its animation
    // starts here, before Init is called.
    script->BodyScript = CelebrationBodyScript::Create(script);
    return script;
}

void CelebrationScript::Init(Camera* camera, MapManager* map, int order, int balanceAfter, int rewardCoins,
                             std::function<void()> done) {
    // The amounts and Hold come before the coins are sent: the launch shows the reward at once and
    // uses the camera that Hold stores.
    m_order = order;
    m_balance = balanceAfter;
    m_reward = rewardCoins;
    Hold(camera, map, std::move(done));
    // Without a body the coins still fly, only their launch sound is missing.
    if (BodyScript) BodyScript->GenerateAndSendCoins();
    else StartSendingCoins();
}

void CelebrationScript::StartSendingCoins() {
    // One launch per celebration; a second would add arrivals beyond kCoinCount.
    if (m_sending) return;
    m_sending = true;
    const Vector3 center = CoinCenter ? CoinCenter->transform()->position() : transform()->position();
    MapJobLinks::Panels().ShowCoinText(m_reward, center);
    // Without a coin panel the coins leave over the top of the view.
    const float top = m_camera ? m_camera->orthographicSize() + 1.0f : 8.0f;
    const Vector3 target = MapJobLinks::Panels().CoinImagePosition().value_or(Vector3{0, top, 0});
    Ref<CelebrationScript> self = this;
    for (int i = 0; i < kCoinCount; ++i) {
        // The values are passed as parameters, not captured. A coroutine keeps copies of its
        // parameters, while captures would be lost with this temporary lambda at the first wait.
        Task([](Ref<CelebrationScript> self, int i, Vector3 center, Vector3 target) -> Routine {
            if (!self) co_return;
            GameObject* coin = GameObject::Create("FlyingCoin" + std::to_string(i), self->transform());
            coin->setLayer(self->gameObject()->layer());
            auto* renderer = coin->AddComponent<SpriteRenderer>();
            renderer->setSprite(self->CoinSprite);
            renderer->setSortingLayerName("Dialogs");
            // Earlier coins lie over later ones, and even the last, at 101, is in front of the
            // trophy at 99.
            renderer->setSortingOrder(100 + kCoinCount - i);
            coin->transform()->setLocalScale({0.8f, 0.8f, 1.0f});
            Ref<GameObject> held = coin;
            // All coins leave together, but each travels a step longer than the one before, so
            // they land one after another.
            const float travel = kTravelBase + kTravelStep * static_cast<float>(i);
            const Vector3 start = center + Vector3{Between(-1.2f, 1.2f), Between(-1.0f, 1.0f), 0};
            Transform* t = coin->transform();
            t->setPosition(start);
            const float spin = (g_random.get().Next(2) == 0 ? -1.0f : 1.0f) * Between(360.0f, 720.0f);
            // The spin lasts through the hop and the flight, while the hop alone is waited for
            // before the curve begins.
            Tweens::LocalRotate(t, {0, 0, spin}, travel + kHopSeconds)->SetEase(TweenEase::OutSine)->SetTarget(t);
            Tweens::MoveY(t, start.y + Between(0.7f, 3.8f), kHopSeconds)->SetEase(TweenEase::OutCirc)->SetTarget(t);
            co_yield WaitSeconds(kHopSeconds);
            if (!self) co_return;
            // A coin taken away early still counts, so the celebration always ends.
            if (!held) {
                self->CoinArrived();
                co_return;
            }
            // The random shift of the control point gives each coin its own arc to the same
            // target.
            const Vector3 control = kControlBase + Vector3{Between(-2.0f, 2.0f), Between(-2.0f, 2.0f), 0};
            co_yield WaitFor(Auto::CurveToGlobal(t, control, target, travel, EaseType::SineIn));
            if (self) self->CoinArrived();
            // The coin's arrival: a quick swell as it fades into the panel, then it goes.
            if (!held) co_return;
            Transform* landed = held->transform();
            // Ends any spin still running on the coin. It must come before the swell and fade
            // below, which use the same target and would be killed too.
            Tweens::Kill(landed);
            Tweens::Scale(landed, landed->localScale() * 1.4f, kArrivalSeconds)->SetEase(TweenEase::OutQuad)->SetTarget(landed);
            Ref<SpriteRenderer> look = held->GetComponent<SpriteRenderer>();
            Tweens::To([look] { return look ? look->color().a : 0.0f; },
                       [look](float a) {
                           if (look) look->setColor(Color(1, 1, 1, a));
                       },
                       0.0f, kArrivalSeconds)
                ->SetTarget(landed);
            co_yield WaitSeconds(kArrivalSeconds);
            // The coin is a child of the celebration and may have gone with it during the wait.
            if (held) Object::Destroy(held.get());
        }(self, i, center, target));
    }
}

void CelebrationScript::CoinArrived() {
    AudioManager::Play(AudioTag::LeagueClaimSuccess, PlayMode::Frame);
    MapJobLinks::Panels().PulseCoinImage();
    ++m_arrived;
    // Only the first arrival starts the counter, which begins at the balance without the reward:
    // with 500 afterwards and a reward of 100 it counts from 400 to 500.
    if (m_arrived == 1) MapJobLinks::Panels().AnimateBalanceFrom(m_balance - m_reward, m_balance);
}

void CelebrationScript::Update() {
    // After Finish the touches belong to the map again and must not be cancelled here.
    if (m_destroyed) return;
    // Something else may have enabled touches meanwhile, so the hold is renewed every frame.
    if (m_map && m_map->IsTouchEnabled()) m_map->CancelAllTouches();
    if (m_arrived >= kCoinCount) SelfDestroy();
}

}  // namespace tamrik
