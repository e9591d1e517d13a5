// The daily challenge popup: today's task and its art, the 50-coin reward, the progress bar
// with the current and target amounts, and the time left. After a level that made progress
// the bar fills from the old amount to the new one; once the target is met the popup turns
// into a claim (the reward once, or doubled after an advert) that cannot be closed otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "engine/tween/AnimationCurve.h"
#include "meta/daily/DailyChallengeData.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DailyChallengeHelper;
class DialogManager;

enum class DailyChallengeDialogState : int { Default = 0, FirstCollect = 1, Playing = 2, LastCollect = 3, Claim = 4 };

// The popup's bar: a fill that grows to whole units inside its mask, a cap at the fill's end
// that flattens and fades as the fill nears the mask's end, and the "count/max" text.
class DailyChallengeProgressBar : public engine::Component {
public:
    float CapMaxHeight = 44.0f;
    float CapMinHeight = 12.0f;
    float FillCurveStartOffset = 40.0f;
    float FillCurveEndOffset = 0.0f;
    float FillOffset = 24.0f;
    // 1 at the start of the cap's curve, 0 at its end.
    engine::AnimationCurve CapCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::RectTransform> Fill;
    engine::Ref<engine::ui::RectTransform> MaskImage;
    engine::Ref<engine::ui::RectTransform> Cap;
    engine::Ref<engine::ui::CanvasGroup> CapCanvasGroup;

    void Awake() override;
    void Init(int count, int maximum);
    void UpdateBar(int count, int maximum);
    // Animates from the count shown to `targetCount` in `time` seconds; the caller waits for it.
    engine::Routine FillBarRoutine(int targetCount, float time);
    float GetFillWidth(int count, int maximum) const;
    void UpdateCap();

    float fillWidth() const;
    int currentAmount() const { return m_currentAmount; }
    int maxAmount() const { return m_maxAmount; }
    // Times the counter reached the maximum while counting (the shine sound's plays).
    int shines() const { return m_shines; }

private:
    void SetFillWidth(float w);
    int m_currentAmount = 0;
    int m_maxAmount = 1;
    float m_maskWidth = 0.0f;
    float m_capCurveStart = 0.0f;
    float m_capCurveEnd = 0.0f;
    int m_shines = 0;
};

class DailyChallengeDialogScript : public DialogScript {
public:
    struct ChallengeInfo {
        DailyChallengeType Type = DailyChallengeType::None;
        std::string MainSprite;
        engine::Vector2 MainSpritePosition{0, 0};
        engine::Vector2 MainSpriteScale{1, 1};
        std::string ProgressBarIcon;
        engine::Vector2 ProgressBarIconPosition{0, 0};
        std::string TitleTextTerm;
        std::string InfoTextTerm;
    };

    // ---- Parameters (seconds; the change percentage in percent of the target) ----
    float ProgressBarFillAnimationTimeLong = 1.0f;
    float ProgressBarFillAnimationTimeShort = 0.5f;
    float ProgressBarFillAnimationTimeChangePercentage = 30.0f;
    float TransitionToClaimDelay = 0.4f;
    float CoinCollectDuration = 1.2f;

    // ---- References ----
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::RectTransform> ClockHand;
    engine::Ref<engine::ui::Image> MainSprite;
    engine::Ref<engine::ui::Image> ProgressBarIcon;
    engine::Ref<engine::GameObject> TitleHolder;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::ui::Text> InfoText;
    engine::Ref<engine::ui::Text> TimerText;
    engine::Ref<engine::ui::Text> ActionButtonText;
    engine::Ref<DailyChallengeProgressBar> ProgressBar;
    engine::Ref<engine::GameObject> RewardHolderGo;
    engine::Ref<engine::ui::Text> RewardCountText;
    std::vector<ChallengeInfo> ChallengeInfos;
    engine::Ref<engine::GameObject> DialogHolder;
    engine::Ref<engine::ui::Text> DoubleClaimText;
    engine::Ref<engine::GameObject> DoubleClaimButton;

    // Raised when a challenge popup has closed (the map's challenge button listens).
    static inline engine::Event<> OnDialogClosed;
    static void ResetStatics() { OnDialogClosed.Clear(); }

    static DailyChallengeDialogScript* Create();
    void ArrangePopup(DialogManager* manager, const std::string& text, std::function<void()> onOk,
                      std::function<void()> onCancel, engine::Camera* camera);
    void OnPopupAnimationFinished();
    void OnActionButtonClick();
    void DoubleClaim();
    void OnWatchAdButton();
    void HideCloseButton();
    void SetClaimDialog();
    void SetPlayingDialog();
    void Update() override;
    void OnDestroy() override;

    DailyChallengeDialogState dialogState() const { return m_state; }
    bool inputBlocked() const { return m_inputBlocked; }
    // The mode from (claimable, opened after a level).
    static DailyChallengeDialogState ModeFor(bool claimable, bool afterLevel) {
        return static_cast<DailyChallengeDialogState>(2 + 2 * (claimable ? 1 : 0) - (afterLevel ? 1 : 0));
    }
    // The fill's duration for a gain of `gained` reaching `current` of `target`.
    float FillDuration(int current, int target, int gained) const;
    static float DialogScale(float portraitAspect, bool portrait);

private:
    void SetMode(DailyChallengeDialogState mode);
    void ApplyChallengeArt();
    void BlockInput();
    void UnblockInput();
    void ScaleToScreen();
    void ReleaseBackLock();
    engine::Routine TimeLeftRoutine();
    engine::Routine FillProgressRoutine(int target);
    void ClaimRoutine(bool isDouble);

    DailyChallengeHelper* m_helper = nullptr;
    DialogManager* m_dialogManager = nullptr;
    engine::Camera* m_camera = nullptr;
    DailyChallengeDialogState m_state = DailyChallengeDialogState::Default;
    std::function<void()> m_onOk;
    ChallengeInfo m_info;
    int m_rewardAmount = 0;
    int m_currentAmount = 0;
    int m_gainedAmount = 0;
    int m_targetAmount = 0;
    bool m_isPortrait = true;
    bool m_claiming = false;
    bool m_inputBlocked = false;
    bool m_holdsBackLock = false;
    int m_inputBackLocks = 0;
};

TAMRIK_RESET_STATICS(DailyChallengeDialogScript);

}  // namespace tamrik
