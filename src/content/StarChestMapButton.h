// The star chest's map button: the stars toward the chest as a count over 20 and a ring that
// fills, the flight of the stars won in the last level into the button (they gather at the
// screen's middle first), its change to the ready look once when the chest becomes
// claimable, its two tutorials, and its tap (the claim page when the chest is claimable, else
// the star chest information popup).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/MapCanvas.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;
class StarChestHelper;

class StarChestMapButton : public engine::Component, public IStarChestMapButton {
public:
    static constexpr int kShowFromLevel = 3;
    static constexpr float kFillPerStar = 0.04473684f;
    static constexpr float kFillEmpty = 0.05f;
    // Page units per unit of the gathering offsets.
    static constexpr float kUnitsPerOffsetUnit = 100.0f;

    engine::Ref<engine::ui::Text> StarText;
    engine::Ref<engine::ui::Image> FillImage;
    engine::Ref<engine::ui::RectTransform> StarImage;
    engine::Ref<engine::ui::RectTransform> TargetStar;
    engine::Ref<engine::GameObject> TutorialGO;
    engine::Ref<engine::GameObject> FirstTutorialGO;
    engine::Ref<engine::ui::CanvasGroup> TutorialCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> FirstTutorialCanvasGroup;
    engine::Ref<engine::ui::RectTransform> FirstTutorialPanel;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::GameObject> ReadyGlow;
    engine::Ref<engine::GameObject> TutorialDim;

    // Builds the button on the map's canvas (and hands it to the canvas's facade there).
    static StarChestMapButton* AddTo(engine::Transform* canvasRoot);
    // The map's button while there is one (the after-level star job flies its stars to it).
    static StarChestMapButton* Current() { return s_current.get(); }

    // The ring's fill at `value` stars, and the count's text ("" at 20 or more: the text stays).
    static float FillFor(float value) { return value * kFillPerStar + kFillEmpty; }
    static std::string TextFor(int count);
    // The x of star i of n at the gathering point, in offset units (d: the screen's aspect
    // against the designed one).
    static float GatherOffset(int i, int n, float d);

    // Flies the stars at these points of the main camera's world into the button;
    // `onComplete` runs 0.5 s after the last has landed.
    void PlayCollectStarAnimation(const std::vector<engine::Vector3>& stars, std::function<void()> onComplete);
    // The same from the star sprites themselves (the won stop's, or the league page's); a
    // sprite gone meanwhile is left out.
    void PlayCollectStarAnimation(const std::vector<engine::Ref<engine::SpriteRenderer>>& stars,
                                  std::function<void()> onComplete) override;
    // The tutorials record themselves as shown in the map tutorial's flags.
    void ShowTutorial(std::function<void()> onClose) override;
    void ShowFirstTutorial(std::function<void()> onClose) override;
    void OnCloseFirstTutorialClicked();
    void OnButtonClicked();
    void TriggerAnimation(const std::string& stateName);

    // The states played, in order.
    const std::vector<std::string>& playedStates() const { return m_states; }
    int CountOfState(const std::string& state) const;
    int shownStars() const { return m_shownStars; }
    int centerArrivals() const { return m_centerArrivals; }
    int buttonArrivals() const { return m_buttonArrivals; }
    bool lifted() const { return m_lifted; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CollectRoutine(std::vector<engine::Vector3> stars, std::function<void()> onComplete);
    engine::Routine FlyStar(int i, int n, engine::Vector3 world);
    void ShowCount(float value);
    void Lift();
    void Restore();
    void ArrangeForOrientation();
    engine::Transform* FlightRoot() const;
    engine::Vector2 CanvasPointOf(engine::Vector3 world) const;
    engine::Vector2 LocalOf(engine::ui::RectTransform* rect) const;
    StarChestHelper* Helper() const;

    int m_shownStars = 0;
    bool m_changePlayed = false;
    bool m_portrait = true;
    bool m_arranged = false;
    bool m_lifted = false;
    int m_centerArrivals = 0;
    int m_buttonArrivals = 0;
    std::function<void()> m_tutorialAction;
    std::function<void()> m_firstTutorialAction;
    std::vector<std::string> m_states;
    uint64_t m_claimedToken = 0;
    bool m_subscribed = false;
    static inline engine::Ref<StarChestMapButton> s_current;
};

}  // namespace tamrik
