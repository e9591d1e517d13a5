// The fortune wheel popup: the eight prizes of the running wheel on a spinning wheel, a stop
// paid by an advert (then a cooldown before the next advert stop) or by one of the weekly VIP
// stops, the slow-down onto the drawn prize's sector, the prize flying to the centre and its
// grant. The pointer ticks on the wheel's pegs through circle colliders of the 2D contacts
// (run at a 0.02 s fixed step while the popup is up) and drives the bulbs around the rim.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "engine/render/Sprite.h"
#include "engine/tween/AnimationCurve.h"
#include "meta/FortuneWheelHelper.h"
#include "ui/DialogScript.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Collider2D;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;
class FortuneWheelDialog;

// One prize on the wheel: its picture and amount, ticked and faded once won.
class WheelPrizeHolder : public engine::Component {
public:
    float BaseScale = 1.0f;
    int PlusSizePercent = 70;
    engine::Ref<engine::ui::Image> Image;
    engine::Ref<engine::ui::Text> Text;
    engine::Ref<engine::GameObject> CheckedIcon;
    engine::Ref<engine::GameObject> Body;

    void Init(const WheelPrizeData& prize);
    void ArrangeBody();
    // Puts the prize in front of the rest of the popup (the picture at `order`, its text above).
    void UpdateImageSorting(const std::string& sortingLayer, int order);
    const WheelPrizeData& prizeData() const { return m_prize; }

private:
    WheelPrizeData m_prize;
};

// The pointer over the wheel: one tick per peg it meets, and a bulb step as the peg leaves.
class FortuneWheelArrow : public engine::Component {
public:
    float Speed = 0.0f;
    engine::Ref<engine::AudioSource> AudioPlayer;
    engine::Ref<FortuneWheelDialog> FortuneWheel;
    int ticks() const { return m_ticks; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool IsPeg(engine::Collider2D* other) const;
    int lastPegId = -1;
    bool bulbsToggledForPeg = false;
    int m_ticks = 0;
};

class FortuneWheelDialog : public DialogScript {
public:
    static constexpr int kPrizeCount = FortuneWheelHelper::PrizeCount;
    static constexpr float kSectorDegrees = 45.0f;
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr int64_t kAdCooldownPerPrize = 1800;

    // ---- Parameters (degrees, seconds) ----
    float MaximumSpinSpeed = 540.0f;
    float ArrangementSpinSpeed = 90.0f;
    float StartingSpeed = 60.0f;
    float SpeedUpRate = 12.0f;
    float SlowDownRate = 6.0f;
    // Stays above 0 on [0, 1], so the last turn always ends.
    engine::AnimationCurve SlowDownCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.12f);
    float SpinDirection = -1.0f;
    // With the pointer at the top (90 degrees), holder k sits under it while the wheel's
    // angle lies in [45 k, 45 k + 45).
    float PrizeCircleStartAngle = 67.5f;
    float PrizeCircleRadius = 165.0f;
    float BulbToggleSpeed = 0.3f;
    float BulbFlashSpeed = 0.25f;
    float PrizeWonComingDuration = 0.6f;
    float PrizeWonFinalScale = 1.7f;

    // ---- References ----
    engine::Ref<engine::GameObject> Wheel;
    engine::Ref<engine::ui::Button> StopWheelButton;
    engine::Ref<engine::ui::Button> ClaimShareButton;
    engine::Ref<engine::ui::Button> StopWheelByWeeklyVipButton;
    engine::Ref<engine::ui::Button> BuyWeeklyVipButton;
    engine::Ref<engine::ui::Button> CloseButton;
    std::vector<engine::Ref<engine::CircleCollider2D>> Colliders;
    engine::Ref<engine::GameObject> ClaimCanvas;
    engine::Ref<engine::ui::Image> ClaimBackground;
    engine::Ref<engine::GameObject> ClaimCanvasHolder;
    engine::Ref<FortuneWheelArrow> ArrowScript;
    std::vector<engine::Ref<engine::ui::Image>> Bulbs;
    engine::Ref<engine::GameObject> PrizesParent;
    engine::Ref<engine::ui::Image> JapanSun;
    engine::Ref<engine::GameObject> ComeBackTommorowMessage;
    engine::Ref<engine::ui::Text> ComeBackTommorowMessageText;
    engine::Ref<engine::ui::Text> RemindText;
    engine::Ref<engine::ui::Text> SpinButtonText;
    engine::Ref<engine::ui::Text> SpinWeeklyVipRemainText;
    engine::Ref<engine::GameObject> WeeklyVipRedDot;
    engine::SpritePtr GreyButtonSprite;
    engine::SpritePtr BlueButtonSprite;

    static FortuneWheelDialog* Create();
    void ArrangePopup(FortuneWheelHelper* helper, engine::Camera* camera, DialogManager* manager);

    void OnWatchAdButton();
    void OnWeeklyVipSpinButton();
    void OnWeeklyVipBuyButton();
    void ClaimClicked();
    void CloseClicked();
    void StopWheel();
    void StopWheelByAd();
    void ArrowTouched();

    void Update() override;
    void OnDestroy() override;

    // ---- What tests and the frame read ----
    float WheelAngle() const { return m_angle; }
    float spinSpeed() const { return m_spinSpeed; }
    int wonIndex() const { return m_wonIndex; }
    bool prizeWon() const { return m_prizeWon; }
    bool isClaimed() const { return m_isClaimed; }
    bool waitingForStop() const { return m_waitingForStop; }
    int prizesLeft() const { return m_prizesLeft; }
    int vipSpinsLeft() const { return m_vipSpinsLeft; }
    int64_t adCooldown() const { return m_adCooldown; }
    int64_t nextAdSpinTime() const { return m_nextAdSpinTime; }
    int colliderSizeLevel() const { return m_colliderSizeLevel; }
    const std::vector<engine::Ref<WheelPrizeHolder>>& prizeHolders() const { return m_prizeHolders; }
    // Seconds an advert stop waits for the next one with `prizesLeft` prizes open.
    static int64_t AdCooldownFor(int prizesLeft) { return kAdCooldownPerPrize * (9 - prizesLeft); }
    // The sector under the pointer at wheel angle `z` (degrees, any range).
    static int SectorAt(float z);
    // The fixed step the popup found when it opened, put back when it goes.
    float previousFixedStep() const { return m_previousFixedStep; }

private:
    void CreatePrizeHolders();
    void ToggleBulbs();
    void SetSpinSpeed(float v);
    void SetColliderSize(int level, float radius);
    void HideVipStop();
    void ClaimPrize();
    // The reminder line: how many prizes are still on the wheel.
    void ShowPrizesLeft();
    // `release` lets the held coin balance go once the coins have landed (at once otherwise).
    void PlayPrizeAnimation(const WheelPrizeData& prize, std::function<void()> release = {});
    void ShowButton(const engine::Ref<engine::ui::Button>& button, bool on);
    void SetVipSpinsText();
    void OnPrizeWon();
    int FindPrizeIndex(const WheelPrizeData& prize) const;
    engine::Routine CountdownRoutine();
    engine::Routine SpinRoutine();
    engine::Routine ToggleBulbsRoutine();
    engine::Routine FlashBulbsRoutine();
    engine::Routine ShowSunRoutine();
    void StartSpin();

    FortuneWheelHelper* m_wheelHelper = nullptr;
    DialogManager* m_dialogManager = nullptr;
    engine::Camera* m_camera = nullptr;
    std::vector<WheelPrizeData> m_prizes;
    std::optional<WheelPrizeData> m_wonPrize;
    std::vector<engine::Ref<WheelPrizeHolder>> m_prizeHolders;
    bool m_isClaimed = false;
    bool m_waitingForStop = true;
    bool m_spinStarted = false;
    bool m_prizeWon = false;
    int m_wonIndex = -1;
    bool m_flashBulbs = false;
    int m_bulbPhase = 0;
    float m_spinSpeed = 0.0f;
    float m_angle = 0.0f;
    float m_bulbToggleInterval = 0.3f;
    int m_colliderSizeLevel = 1;
    int64_t m_nextAdSpinTime = 0;
    int64_t m_adCooldown = 1800;
    int m_prizesLeft = 0;
    int m_vipSpinsLeft = 0;
    float m_previousFixedStep = 0.0f;
    bool m_fixedStepChanged = false;
    static inline int s_openWheels = 0;
    static inline float s_savedFixedStep = 0.0f;

public:
    static void ResetStatics() {
        s_openWheels = 0;
        s_savedFixedStep = 0.0f;
    }
};

TAMRIK_RESET_STATICS(FortuneWheelDialog);

}  // namespace tamrik
