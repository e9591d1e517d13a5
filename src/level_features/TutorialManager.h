// Tutorials shown over a scene: the dark full-screen background with its fades, depth masks
// that cut a lit hole around a highlighted object, the end of a tutorial (panel removed,
// background faded, end actions cleared) and the map's control locks with a counted hard lock.
// The level scene carries one without a map: there the locks change nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

// The map controls a tutorial locks: the lives and balance buttons, the map's canvas, its
// scrolling and its page buttons. The map screen gives its own.
class ITutorialMapControls {
public:
    virtual ~ITutorialMapControls() = default;
    virtual void SetControlsInteractable(bool interactable) = 0;
};

class TutorialManager : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr int kNoTutorial = 99999;

    // Set on the map; none in the level scene.
    ITutorialMapControls* CurrentMapManager = nullptr;
    engine::Ref<engine::GameObject> TutorialBg;
    const engine::Template* depthMaskTemplate = nullptr;
    int TutorialToShow = 0;

    engine::Ref<engine::GameObject> currentPanel;
    int endedTutorial = 0;
    double minPanelShowTime = 2.0;
    std::vector<std::function<void()>> TutorialEndEvents;
    int hardLockCount = 0;
    engine::Event<> OnBackgroundClickedEvents;

    void DisableButtons();
    void EnableButtons();
    void HardDisableButtons();
    void HardEnableButtons();
    // The map's controls are locked now.
    bool ButtonsLocked() const { return m_locked; }

    void FadeOutScreen(float alpha, float duration);
    void FadeInScreen(float alpha, float delay);
    void EndTutorial(bool fade, bool enableOrientation, bool releaseLock);
    void StopAnimations(bool fade) { EndTutorial(fade, true, true); }
    engine::Routine EndTutorialAfter(float delay, int id);
    engine::GameObject* HighlightObject(engine::Vector3 position, std::function<void()> endAction, float scaleX,
                                        float scaleY, engine::ui::Button* button);
    // The current panel tells when it was arranged and whether it shows its continue button:
    // such a panel ignores touches for its first `minPanelShowTime` seconds.
    void PanelArranged(bool showContinueButton);
    void TriggerTouchOnTutorialRelatedItems();
    void TriggerTutorialEndEvents();
    void BackgroundTapped() { OnBackgroundClickedEvents.Invoke(); }
    void HideIdleBackground();
    bool IsTutorialActive() const { return m_tutorialActive; }

private:
    engine::SpriteRenderer* Background() const;
    void SetControls(bool interactable);
    engine::Routine Fade(float from, float to, float duration, float delay, bool hideAtEnd);

    engine::RoutineHandle m_fadeTask{};
    bool m_fading = false;
    bool m_tutorialActive = false;
    bool m_locked = false;
    bool m_panelShowsContinueButton = false;
    float m_panelShowTime = 0.0f;
};

class TutorialHighlighter {
public:
    // A copy of the manager's depth mask at the position (0.1 lower, in front), under the
    // parent, scaled; the button, if any, can be pressed. The end action is not used.
    static engine::GameObject* HighlightUiObject(TutorialManager* manager, engine::GameObject* parent,
                                                 engine::Vector3 position, std::function<void()> endAction,
                                                 float scaleX, float scaleY, engine::ui::Button* button);
};

}  // namespace tamrik
