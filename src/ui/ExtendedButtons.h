// The buttons every dialog and panel uses. Canvas buttons keep the toolkit's click handling
// and add their own looks: pressed (shrunk to 0.95, overlays faded in), normal and disabled.
// World sprite buttons are driven by one touch listener on their camera that hit-tests their
// colliders: a release over the button that was pressed clicks it, unless the touch was
// handed to a drag meanwhile.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

// An overlay shown while its button is pressed or disabled.
class FaderItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> FadetItemGO;
    // This overlay does not shrink the button on press.
    bool ScaleDisabled = false;
};

class CrownFaderItem : public FaderItem {};

class TamrikButton : public engine::ui::Button {
public:
    static constexpr engine::Vector3 PressedScale{0.95f, 0.95f, 0.95f};
    bool ApplyDisableColor = false;
    engine::Event<> OnPressedEvent;
    engine::Event<> OnNormalEvent;

    void OnPointerUp(engine::ui::PointerEventData& e) override;
    virtual void TamrikDoPressed();
    virtual void TamrikDoNormal();
    virtual void TamrikDoDisabled();

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
};

class VyxButtonExtended : public engine::ui::Button {
public:
    static constexpr engine::Vector3 PressedScale{0.95f, 0.95f, 0.95f};
    bool ApplyDisableColor = false;
    engine::Ref<engine::GameObject> Test;

    void OnPointerUp(engine::ui::PointerEventData& e) override;
    virtual void HollinDoDisabled();
    virtual void HollinDoNormal();
    virtual void HollinDoPressed();

protected:
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;
};

class BaseButton : public engine::Component {
public:
    bool CanBeClicked = true;
    virtual void ButtonUp(bool isClick);
    virtual void ButtonDown() {}
    virtual void PerformAction() = 0;
};

class EventBasedButton : public BaseButton {
public:
    engine::Event<> m_OnClick;
    void PerformAction() override;
};

class SpriteButton : public BaseButton {
public:
    engine::Ref<engine::SpriteRenderer> mainRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> childRenderers;

    void Awake() override;
    void ButtonUp(bool isClick) override;
    void ButtonDown() override;
    virtual void OnButtonPressed() {}
    void DisableButton(bool tint);
    void EnableButton();
    void PerformAction() override {}

private:
    void Tint(engine::Color c);
};

class EventBasedSpriteButton : public SpriteButton {
public:
    engine::Event<> m_OnClick;
    bool IsCloseButton = false;
    bool IsMuteButton = false;
    void PerformAction() override;
};

class SpriteButtonListener : public engine::Component {
public:
    static SpriteButtonListener* Instance() { return s_instance.get(); }

    bool ScreenLockedByNative = false;
    bool EnableClicks = true;
    engine::Vector3 LastTouchUpPosition{};

    // The coming release cannot click (a drag took the touch).
    void InvalidateTouch();
    engine::GameObject* pressedObject() const { return m_pressed.get(); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // The mouse form of the input step.
    void MouseStep();

private:
    void DownStep(engine::Vector2 screen);
    void MoveStep(engine::Vector2 screen);
    void ReleaseStep(engine::Vector2 screen);
    engine::GameObject* HitAt(engine::Vector2 screen, engine::Vector3* world) const;

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> m_pressed;
    bool m_invalidated = false;
    static inline engine::Ref<SpriteButtonListener> s_instance;
};

}  // namespace tamrik
