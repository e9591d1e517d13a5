/*
 * Moves the avatar along the chained route stops and keeps the edge indicator in step with the
 * camera. The walk and the glide to the league are routines that wait while engine motions run;
 * m_state is Moving meanwhile, which shuts out the two placements that ask for Steady. A walk that
 * cannot be finished stop by stop ends in MoveToLevelStopInstanty, which looks the stop up again
 * by its level. LateUpdate compares the avatar's screen height with the screen's edges and calls
 * the indicator's Init or Hide, which sort out repeated calls by the indicator's own state.
 */
#include "map/MapPlayer.h"

#include "core/LogManager.h"
#include "core/motion/Auto.h"
#include "core/motion/Ease.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Time.h"
#include "core/audio/AudioManager.h"
#include <cmath>
#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "map/MapLevelStop.h"
#include "app/ShellLinks.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;

namespace {
// Prefers the map's own dialog manager and falls back on the shared one, also when the map is
// null. The caller still tests the result.
DialogManager* Dialogs(MapManager* map) {
    if (map && map->CurrentDialogManager) return map->CurrentDialogManager.get();
    return DialogManager::Instance();
}
}  // namespace

// A null stop changes nothing: the avatar and CurrentLevelStop stay as they were. m_state is left
// to the callers, since this serves both placements and the end of a walk.
void MapPlayer::PutOn(RouteStop* stop) {
    if (!stop) return;
    CurrentLevelStop = stop;
    transform()->setPosition(stop->transform()->position() + Vector3{0, kAboveStop, 0});
    // The current level glows under the avatar.
    const int maxReached = CurrentMapPageManager ? CurrentMapPageManager->MaxReachedCoreLevel : 0;
    // Without a page manager the highest level counts as 0, so no stop of level 1 or above starts
    // to glow.
    if (stop->Level == maxReached) stop->PlayCurrentLevelAnimation();
}

// Ignored in WillMove as well as in Moving, so a placement cannot pull the avatar away from a walk
// that is announced or under way.
void MapPlayer::MoveToStopInstantly(RouteStop* stop) {
    if (m_state != PlayerAvatarState::Steady) return;
    PutOn(stop);
}

void MapPlayer::MoveToLeagueInstanty(GameObject* leaguePage) {
    if (m_state != PlayerAvatarState::Steady || !leaguePage) return;
    transform()->setPosition(leaguePage->transform()->position() - Vector3{0, kBelowLeague, 0});
}

// Starts the glide and returns at once. CurrentLevelStop already names the next stop while the
// avatar is still on its way, so the caller has to wait the returned seconds before the next call.
// The time follows the distance: 3.6 units at 1.8 units per second take 2 seconds. Two stops at
// the same point give 0, which is not the -1 of a chain's end.
float MapPlayer::Step() {
    if (!CurrentLevelStop || !CurrentLevelStop->Next) return -1;
    RouteStop* next = CurrentLevelStop->Next.get();
    const Vector3 target = next->transform()->position() + Vector3{0, kAboveStop, 0};
    const float duration = (target - transform()->position()).magnitude() / MapPlayerSpeed;
    StartRoutine(Auto::MoveToGlobal(transform(), target, duration, Ease::SineInOut));
    CurrentLevelStop = next;
    return duration;
}

Routine MapPlayer::MoveToLevelStop(int level, bool) {
    DialogManager::BackButtonDisabled = true;
    LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLevelStop action started: {0}", level);
    m_preLevelOpened = false;
    if (CurrentMapManager) CurrentMapManager->CancelAllTouches();
    // The walk begins at the stop below the new level, wherever the avatar stood before, and that
    // stop's glow ends because it is no longer the current one.
    RouteStop* start = CurrentMapPageManager ? CurrentMapPageManager->GetLevelStopForLevel(level - 1) : nullptr;
    if (start) {
        CurrentLevelStop = start;
        transform()->setPosition(start->transform()->position() + Vector3{0, kAboveStop, 0});
        start->StopCurrentLevelAnimation();
    }
    m_state = PlayerAvatarState::Moving;
    // Held as a Ref because the routine sleeps between steps and the stop's page can be destroyed
    // meanwhile; the Ref then tests false.
    Ref<RouteStop> target = CurrentMapPageManager ? CurrentMapPageManager->GetLevelStopForLevel(level) : nullptr;
    if (PlayerDelay > 0) co_yield WaitSeconds(PlayerDelay);
    if (!start || !target) {
        MoveToLevelStopInstanty(level);
        co_return;
    }
    // Step follows Next alone, so the walk needs a target of a higher level than its start.
    // Otherwise the avatar is put on the target at once.
    if (start->Level >= target->Level) {
        LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLevelStop (Error) startlevel: {0} Level:{1} - targetLevel:{2} ",
                          start->Level, level, target->Level);
        MoveToLevelStopInstanty(level);
        co_return;
    }
    // Compares stops, not levels, so a chain with several links between start and target is walked
    // link by link. If Next of the start is already the target, one Step is enough.
    while (CurrentLevelStop.get() != target.get()) {
        const float duration = Step();
        // The chain ended before the target was met. Without this exit the loop would wait for a
        // negative time and never arrive.
        if (duration < 0) {
            LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLevelStop (Error) moveDuration: -1 Level:{0}", level);
            MoveToLevelStopInstanty(level);
            co_return;
        }
        co_yield WaitSeconds(duration);
        // The target went away during the wait. The level is still known, so the stop is looked up
        // anew instead of walking on towards a lost one.
        if (!target) {
            MoveToLevelStopInstanty(level);
            co_return;
        }
    }
    co_yield WaitSeconds(0.1);
    target->PlayLevelUnlockAnimation(PreLevelDelay);
    co_yield WaitSeconds(PreLevelDelay);
    // Comes after the unlock animation's PreLevelDelay, since PutOn may start the current level's
    // glow on the same stop.
    if (target) PutOn(target.get());
    m_state = PlayerAvatarState::Steady;
    DialogManager::BackButtonDisabled = false;
}

// Also the way out of a broken walk, so the state, the back button and the touches are given back
// before the stop is looked up. A missing stop therefore cannot leave the map locked.
void MapPlayer::MoveToLevelStopInstanty(int level) {
    LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLevelStop MoveToLevelStopInstanty:{0} ", level);
    m_state = PlayerAvatarState::Steady;
    DialogManager::BackButtonDisabled = false;
    if (CurrentMapManager) CurrentMapManager->EnableAllTouches();
    RouteStop* stop = CurrentMapPageManager ? CurrentMapPageManager->GetLevelStopForLevel(level) : nullptr;
    if (!stop) LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLevelStop MoveToLevelStopInstanty target {0} is null!", level);
    PutOn(stop);
    DialogManager* dialogs = Dialogs(CurrentMapManager.get());
    // The popup opens by itself at most once per walk and not over an active dialog.
    // MoveToLevelStop and MoveToLeague clear the flag; it is set before the popup is opened, so a
    // nested call finds it set.
    if (dialogs && !dialogs->ActiveDialog() && !m_preLevelOpened && CurrentMapManager && CurrentLevelStop) {
        m_preLevelOpened = true;
        CurrentMapManager->OpenPrelevelPopup(CurrentLevelStop->Level, "Automatic", nullptr);
    }
}

// Without an image onComplete runs at once, before this call returns; otherwise it runs at the end
// of GiftFlight. Callers must be ready for both.
void MapPlayer::ReceiveGiftFromUi(GameObject* rewardImage, GameObject* rewardParticle, std::function<void()> onComplete) {
    if (!rewardImage) {
        if (onComplete) onComplete();
        return;
    }
    StartRoutine(GiftFlight(rewardImage, rewardParticle, std::move(onComplete)));
}

namespace {
// The receiver's scale shakes and settles: 10 vibrations fading out over the duration.
Routine ShakeScale(Ref<GameObject> go, float duration, float strength) {
    Transform* t = go->transform();
    const Vector3 base = t->localScale();
    float elapsed = 0;
    while (elapsed < duration && go) {
        const float k = elapsed / duration;
        // Falls from 1 to 0 as k goes from 0 to 1. With a duration of 0.4 and a strength of 0.3, k
        // is 0.025 after 0.01 seconds: the sine is at its first peak, the fade is about 0.96 and
        // the wobble about 0.29, added to the width and taken from the height.
        const float fade = 1.0f - std::sin(k * 1.5707964f);
        const float wobble = std::sin(k * 10.0f * 6.2831853f) * strength * fade;
        t->setLocalScale(base + Vector3{wobble, -wobble, 0});
        co_yield WaitNextFrame();
        elapsed += Time::deltaTime();
    }
    // The last frame drawn may still hold a small wobble, so the exact starting scale is put back.
    if (go) t->setLocalScale(base);
}
}  // namespace

Routine MapPlayer::GiftFlight(Ref<GameObject> image, Ref<GameObject> particle, std::function<void()> onComplete) {
    const bool portrait = !CurrentMapManager || CurrentMapManager->IsPortrait();
    const float flight = portrait ? 0.8f : 0.4f;
    Vector3 start = image->transform()->position();
    start.z = 0;
    image->transform()->setPosition(start);
    // Decided once for the whole flight, so the target, the particles and the shaken receiver
    // belong together even if the indicator appears or hides meanwhile. An indicator in its intro
    // or outro still counts as shown.
    const bool toAvatar = !Indicator || Indicator->CurrentState() == PlayerIndicator::State::Hidden;
    // The image flies in the interface camera's space, so the avatar's map position is converted
    // first. The indicator needs no conversion: Arrange places it by that same camera.
    Vector3 target = toAvatar ? (CurrentMapManager ? CurrentMapManager->PositionInUiCamera(transform()->position())
                                                   : transform()->position()) + Vector3{0, 0.4f, 0}
                              : Indicator->transform()->position();
    Ref<GameObject> receiver = toAvatar ? gameObject() : Indicator->gameObject();
    Transform* img = image->transform();
    StartRoutine(Auto::CurveToGlobal(img, Vector3{target.x, start.y + 1, 0}, target, flight, EaseType::SineIn));
    StartRoutine(Auto::ScaleTo(img, img->localScale() * 0.5f, flight - 0.05f, Ease::SineIn));
    // The fade fills the last 0.05 seconds of the flight: in portrait 0.75 seconds of travel, then
    // 0.05 of travel and fading together.
    co_yield WaitSeconds(flight - 0.05f);
    if (image)
        for (SpriteRenderer* r : image->GetComponentsInChildren<SpriteRenderer>()) StartRoutine(Auto::FadeTo(r, 0.0f, 0.05f, Ease::Linear));
    co_yield WaitSeconds(0.05);
    // The routine takes over both objects and destroys them here, before onComplete runs, so the
    // callback must not count on them.
    if (particle) Object::Destroy(particle);
    if (image) Object::Destroy(image);
    if (toAvatar && RewardParticleSystem) {
        RewardParticleSystem->gameObject()->SetActive(true);
        RewardParticleSystem->Play();
    } else if (!toAvatar && Indicator && Indicator->RewardParticle) {
        Indicator->RewardParticle->Play();
    }
    AudioManager::Play(AudioTag::CollectHit, PlayMode::Frame);
    // onComplete waits for the shake too: in portrait it comes about 1.2 seconds after the start
    // (0.75 + 0.05 + 0.4), otherwise after about 0.8.
    if (receiver) co_yield WaitFor(ShakeScale(receiver, 0.4f, 0.3f));
    if (onComplete) onComplete();
}

void MapPlayer::OnTouchedToPlayer() {
    if (CurrentMapManager && !CurrentMapManager->IsTouchIgnoredDueToScroll()) CurrentMapManager->OpenNextPreLevelDialog();
}

Routine MapPlayer::MoveToLeague(GameObject* leaguePage) {
    DialogManager::BackButtonDisabled = true;
    LogManager::Debug(LogTags::MAP, "MapPlayer > MoveToLeague action started: ");
    m_preLevelOpened = false;
    if (CurrentMapPageManager)
        if (RouteStop* last = CurrentMapPageManager->GetLevelStopForLevel(2340)) {
            CurrentLevelStop = last;
            transform()->setPosition(last->transform()->position() + Vector3{0, kAboveStop, 0});
            last->StopCurrentLevelAnimation();
        }
    m_state = PlayerAvatarState::Moving;
    co_yield WaitSeconds(1.0);
    if (!leaguePage) {
        m_state = PlayerAvatarState::Steady;
        DialogManager::BackButtonDisabled = false;
        co_return;
    }
    const Vector3 target = leaguePage->transform()->position() - Vector3{0, kBelowLeague, 0};
    // Avatar and camera share the duration and the easing so that they rise together. The wait
    // below has the same 1.2 seconds: the state must not turn Steady while the glide runs, or an
    // instant placement could interfere with it.
    StartRoutine(Auto::MoveToGlobal(transform(), target, 1.2f, Ease::QuadInOut));
    if (CurrentMapManager && CurrentMapManager->MapCamera() && CurrentMapPageManager) {
        Transform* cam = CurrentMapManager->MapCamera()->transform();
        const Vector3 c = cam->position();
        const float ratio = CurrentMapManager->IsPortrait() ? 0.9f : 0.8f;
        // The camera's own x and z are passed on; only the height is taken from the league page.
        const Vector3 to = CurrentMapPageManager->GetCameraPositionWithRatio({c.x, leaguePage->transform()->position().y, c.z}, ratio);
        StartRoutine(Auto::MoveToGlobal(cam, to, 1.2f, Ease::QuadInOut));
    }
    co_yield WaitSeconds(1.2);
    m_state = PlayerAvatarState::Steady;
    DialogManager::BackButtonDisabled = false;
}

void MapPlayer::Start() {
    // The crown of the player's crown rush stage.
    const std::optional<CrownRushState> crown = ShellLinks::Meta().CrownRush();
    const int stage = crown ? crown->stage : 0;
    // Stages count from 1 and the list from 0: stage 2 shows CrownList[1] alone. Stage 0, or one
    // beyond the list, shows none.
    for (size_t i = 0; i < CrownList.size(); ++i)
        if (CrownList[i]) CrownList[i]->SetActive(stage > 0 && int(i) + 1 == stage);
    // The callback holds a Ref, so it does nothing once the avatar is gone. The key given to Add
    // is the one OnDestroy removes.
    Ref<MapPlayer> self = this;
    HelperLocator::GetNotificationCenter().OnCrownEventFinished.Add(this, [self] {
        if (self) self->CrownEventFinished();
    });
    // Tells OnDestroy that there is a listener to remove; if Start never ran, it leaves the
    // notification center alone.
    m_listening = true;
    UpdateIndicator(false);
}

void MapPlayer::CrownEventFinished() {
    for (auto& crown : CrownList) {
        if (!crown || !crown->activeSelf()) continue;
        Ref<GameObject> shown = crown;
        for (SpriteRenderer* r : shown->GetComponentsInChildren<SpriteRenderer>())
            StartRoutine(Auto::FadeTo(r, 0.0f, 1.5f, Ease::SineOut));
        // The crown is passed as a parameter, not captured: a routine keeps its parameters in its
        // own frame, while captures would end with the temporary lambda. The wait equals the
        // fade's 1.5 seconds, so the crown is switched off only once it is invisible.
        StartRoutine([](Ref<GameObject> go) -> Routine {
            co_yield WaitSeconds(1.5);
            if (go) go->SetActive(false);
        }(shown));
        // Start leaves at most one crown active, so the search ends with the first.
        break;
    }
}

void MapPlayer::OnDestroy() {
    if (m_listening) HelperLocator::GetNotificationCenter().OnCrownEventFinished.RemoveAllKey(this);
    // A walk cut short by the map going gives the back key back; nothing else would.
    if (m_state == PlayerAvatarState::Moving) DialogManager::BackButtonDisabled = false;
}

void MapPlayer::LateUpdate() { UpdateIndicator(true); }

void MapPlayer::UpdateIndicator(bool animated) {
    if (!Indicator || !CurrentMapManager || !CurrentMapManager->MapCamera()) return;
    const float y = CurrentMapManager->MapCamera()->WorldToScreenPoint(transform()->position()).y;
    // Screen heights count up from the bottom edge. On a screen 1920 pixels high the indicator is
    // called for below -60 or above 1980; from -60 to 1980 it is told to hide.
    if (y < -PlayerIndicator::kSafeDistance) Indicator->Init(PlayerIndicator::Direction::Bottom, animated);
    else if (y > float(Screen::height()) + PlayerIndicator::kSafeDistance) Indicator->Init(PlayerIndicator::Direction::Top, animated);
    else Indicator->Hide();
}

// ---- PlayerIndicator --------------------------------------------------------------------------

void PlayerIndicator::Arrange() {
    Camera* ui = CurrentMapManager && CurrentMapManager->UiCamera ? CurrentMapManager->UiCamera.get() : nullptr;
    if (!ui) return;
    const float size = ui->orthographicSize();
    const Vector3 c = ui->transform()->position();
    // At the top it stands under the map's top bar (its lives and coins), which would cover it.
    const float edge = m_direction == Direction::Top ? size - kTopBarClearance : -size + kEdgeClearance;
    transform()->setPosition({c.x, c.y + edge, 0});
    // One picture serves both edges, mirrored upside down at the top.
    transform()->setLocalScale({1, m_direction == Direction::Top ? -1.0f : 1.0f, 1});
}

// UpdateIndicator calls this each frame while the avatar is off screen, so only a hidden indicator
// starts an intro. The direction is taken at that moment and kept until it has been hidden again.
void PlayerIndicator::Init(Direction direction, bool animated) {
    if (m_state != State::Hidden) {
        // Already shown; it only follows the orientation's view.
        if (m_state != State::Outro) Arrange();
        return;
    }
    m_direction = direction;
    m_busy = false;
    Arrange();
    if (Frame) Frame->SetActive(true);
    m_state = State::Intro;
    if (animated && Frame) {
        Frame->transform()->setLocalScale({0.2f, 0.2f, 1});
        StartRoutine(Auto::ScaleTo(Frame->transform(), {1, 1, 1}, 0.25f, Ease::BackOut));
    }
}

// Also called each frame while the avatar is in view, hence the early return. m_busy keeps the
// indicator up during a tap's map load, even if the avatar comes into view before that ends.
void PlayerIndicator::Hide() {
    if (m_state == State::Outro || m_state == State::Hidden || m_busy) return;
    m_state = State::Outro;
    Ref<PlayerIndicator> self = this;
    StartRoutine([](Ref<PlayerIndicator> me) -> Routine {
        if (me->Frame) co_yield WaitFor(Auto::ScaleTo(me->Frame->transform(), {0.2f, 0.2f, 1}, 0.2f, Ease::SineIn));
        if (!me) co_return;
        // Hidden is set only after the shrinking, so Init cannot start an intro in the middle of
        // it.
        me->m_state = State::Hidden;
        if (me->Frame) me->Frame->SetActive(false);
    }(self));
}

void PlayerIndicator::OnClicked() {
    if (m_busy || !CurrentMapPageManager) return;
    int level = LevelHelper::Instance().GetLeaderboardLevel();
    // Players in the league are taken to level 2341 instead, but only while the league page
    // exists.
    if (ShellLinks::Meta().IsInChampionsLeague() && CurrentMapPageManager->LeaguePage) level = 2341;
    m_busy = true;
    StartRoutine(LoadAndHide(level));
}

Routine PlayerIndicator::LoadAndHide(int level) {
    co_yield WaitFor(CurrentMapPageManager->LoadMapForLevel(level));
    // Has to be cleared before Hide, which returns at once while it is set.
    m_busy = false;
    Hide();
}

}  // namespace tamrik
