// The daily challenge's button on the map: the challenge's type, a progress bar and the time
// left while it runs; an "open" look once the reward waits. After a level that made progress
// the bar first shows the progress from before the level and fills when the collect badge
// hits; a challenge completed by that level keeps the playing look until the challenge popup
// has closed. A one-time tutorial can lift the button over the map.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/daily/DailyChallengeData.h"
#include "ui/MapCanvas.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine::ui {
class LayoutElement;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DailyChallengeHelper;

enum class DailyChallengeMapButtonState : int { Default = 0, Playing = 1, Claim = 2, Hidden = 3 };

class DailyChallengeMapButton : public engine::Component, public IDailyChallengeMapButton {
public:
    static constexpr float kProgressTweenSeconds = 0.5f;
    // When the collect badge's flight hits the button, after it starts.
    static constexpr float kCollectHitSeconds = 0.6f;

    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::GameObject> StatePlaying;
    engine::Ref<engine::GameObject> StateOpen;
    engine::Ref<engine::ui::Image> EventImagePlaying;
    engine::Ref<engine::ui::Image> EventImageOpen;
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::Ref<engine::ui::Image> ProgressImage;
    engine::Ref<engine::GameObject> CollectHolder;
    engine::Ref<engine::ui::Text> CollectText;
    engine::Ref<engine::GameObject> TutorialObject;
    engine::Ref<engine::GameObject> TutorialDim;
    engine::Ref<engine::ui::LayoutElement> LayoutElement;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> TutorialCanvasGroup;

    // Adds the button to the map's interface canvas (and hands it to the canvas's facade there).
    static DailyChallengeMapButton* AddTo(engine::Transform* canvasRoot);
    // The map's button, while there is one.
    static DailyChallengeMapButton* Instance() { return s_instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayChallengeCollectAnimation(DailyChallengeType type, int count, float duration, std::function<void()> onComplete);
    void PlayChallengeCollectAnimation(int type, int count, float duration, std::function<void()> onComplete) override;
    void PlayCollectHit();
    void PlayProgressToCurrent();
    void ShowTutorial(engine::Camera* camera, std::function<void()> onClose) override;
    void HideTutorial();
    void UpdateAfterDialogClose() override;
    void OnMapButtonClick();

    DailyChallengeMapButtonState state() const { return m_state; }
    bool waitingForCollect() const { return m_waitingForCollect; }
    float barFill() const;
    bool tutorialShown() const { return m_tutorialShown; }
    // Shown on the map: a challenge runs and the button has a look for it.
    bool isShown() const { return m_state != DailyChallengeMapButtonState::Hidden; }
    // The bar's share for `current` of `target`: never more than full.
    static float Progress(int current, int target);
    // The picture of the challenge's type on the button ("" for none).
    static std::string TypeSprite(DailyChallengeType type);

private:
    void ApplyVisibility(bool visible);
    void BuildLook(DailyChallengeMapButtonState look);
    void ShowCurrentProgress();
    void SetBar(float fill);
    void RefreshTime();

    DailyChallengeHelper* m_helper = nullptr;
    float m_lastCheck = 0.0f;
    DailyChallengeMapButtonState m_state = DailyChallengeMapButtonState::Default;
    std::function<void()> m_tutorialAction;
    bool m_tutorialShown = false;
    bool m_timeTask = false;
    bool m_waitingForCollect = false;
    int m_closedToken = 0;
    bool m_subscribed = false;
    static inline engine::Ref<DailyChallengeMapButton> s_instance;
};

}  // namespace tamrik
