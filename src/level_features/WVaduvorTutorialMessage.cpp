/*
 * Runs the boss message from its appearance to its confirmation. Enabling it pauses the game and
 * hides the real boss; animation events then place the copy and switch it between its hit and idle
 * looks. The confirm click ends the pause, destroys the overlay, may fire a ball and shows the
 * real boss again. It reads the current stand and the hit count from the static state of WVaduvor.
 */
#include "level_features/WVaduvorTutorialMessage.h"

#include "core/WUtil.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Button.h"
#include "level/LevelSounds.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

namespace {
// Does nothing when the scene has no boss controller or the character object is gone.
void ShowBoss(bool show) {
    WVaduvor* boss = WVaduvor::Instance();
    if (engine::GameObject* character = boss ? boss->VaduvorCharactedInGame.get() : nullptr) character->SetActive(show);
}

// Where the player points: the mouse in the editor and on the web and desktop players, else
// the first touch (the mouse when nothing touches the screen).
engine::Vector3 PointerPosition() {
    if (!WUtil::IsEditor() && !WUtil::IsFBPlatform() && engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0.0f};
    }
    return engine::Input::mousePosition();
}
}  // namespace

void WVaduvorTutorialMessage::Awake() { BindAnimationEvents(); }

void WVaduvorTutorialMessage::BindAnimationEvents() {
    // Binding twice would run each handler twice per event. The flag is set only once an animator
    // is found, so a call that finds none leaves binding open for a later one.
    if (m_eventsBound) return;
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) return;
    m_eventsBound = true;
    animator->AddEventHandler("GetVaduvorPosition", [this] { GetVaduvorPosition(); });
    animator->AddEventHandler("CharacterMsgHit", [this] { CharacterMsgHit(); });
    animator->AddEventHandler("CharacterMsgDefault", [this] { CharacterMsgDefault(); });
}

void WVaduvorTutorialMessage::OnEnable() {
    WMain::isGamePaused = true;
    ShowBoss(false);
    // A token of 0 means no listener is held, so enabling again without a disable in between does
    // not register a second click.
    if (ConfirmButton && m_clickToken == 0) m_clickToken = ConfirmButton->onClick.Add([this] { ConfirmButtonClicked(); });
    if (Root) Root->setLocalScale({0.7f, 0.7f, 1.0f});
}

void WVaduvorTutorialMessage::OnDisable() {
    if (ConfirmButton && m_clickToken != 0) ConfirmButton->onClick.Remove(m_clickToken);
    m_clickToken = 0;
}

void WVaduvorTutorialMessage::GetVaduvorPosition() {
    const int i = WVaduvor::currentVaduvorInstanceIndex;
    // The index must lie within the stands left before it is used on the list; otherwise the last
    // known position stays in use.
    if (WVaduvor::vaduvorData && i >= 0 && i < WVaduvor::GetNumerOfStandsLeft()) {
        const engine::Vector2 p = WVaduvor::vaduvorData->instances[static_cast<size_t>(i)].position;
        vaduvorPosition = {p.x, p.y, 0.0f};
    }
    ShowBoss(false);
    // The overlay's local space counts 100 units per world unit: a stand at (1.5, 2) puts the copy
    // at (150, 200). The scale below takes the same factor, so the copy matches the real boss in
    // size.
    characterPosition = {vaduvorPosition.x * 100.0f, vaduvorPosition.y * 100.0f, -9.0f};
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    if (WVaduvor* boss = WVaduvor::Instance())
        if (engine::GameObject* character = boss->VaduvorCharactedInGame.get()) scale = character->transform()->localScale();
    characterScale = scale * 100.0f;
    if (VaduvorCharacter) {
        VaduvorCharacter->transform()->setLocalPosition(characterPosition);
        VaduvorCharacter->transform()->setLocalScale(characterScale);
    }
    transform()->setLocalPosition(engine::Vector3::zero());
}

void WVaduvorTutorialMessage::CharacterMsgHit() {
    if (VaduvorCharacter)
        if (auto* a = VaduvorCharacter->GetComponent<engine::Animator>()) a->Play(WVaduvor::kHitState);
    if (BossCahracterAnimation) {
        // The hit plays once and the looping idle is queued behind it on the same track, so the
        // copy returns to idle without another event.
        BossCahracterAnimation->SetAnimation(0, BossHitAnimationId, false);
        BossCahracterAnimation->AddAnimation(0, BossIdleAnimationId, true, 0.3f);
    }
    LevelSounds::Play(AudioTag::VaduvorHit, PlayMode::Frame);
}

void WVaduvorTutorialMessage::CharacterMsgDefault() {
    if (VaduvorCharacter)
        if (auto* a = VaduvorCharacter->GetComponent<engine::Animator>()) a->Play(WVaduvor::kIdleState);
    if (BossCahracterAnimation) BossCahracterAnimation->SetAnimation(0, BossIdleAnimationId, true);
}

void WVaduvorTutorialMessage::ConfirmButtonClicked() {
    WShooter* shooter = WShooter::instance();
    // Aiming comes before the shot below, so that the ball leaves in the direction the player
    // points.
    if (shooter) shooter->SetRotationOfShooter(PointerPosition());
    WHUD::isBoosterUnlockedTutorialActive = false;
    WMain::isGamePaused = false;
    engine::Object::Destroy(gameObject());
    // Once the boss has been hit, confirming only closes the message. Before that it fires, and
    // the shooter gets a new ball only if the shot really went off.
    if (shooter && WVaduvor::vaduvorHitCounter == 0) {
        if (shooter->ShotCurentBall()) shooter->CreateBallForShooter();
        shooter->DisableShooterForASecond();
    }
    WMetaData::tutorialON = false;
    // Undoes the hiding done in OnEnable and GetVaduvorPosition.
    ShowBoss(true);
}

}  // namespace tamrik
