// Short floating messages ("Not enough coins!"): each pops up, rises, fades and goes, 2.5 s
// in all. A world view shows at a world point seen by a camera; a canvas view inside a
// canvas rectangle. One view per text: the same text shown again ends the first at once;
// different texts show side by side.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEase.h"
#include "engine/StaticState.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tamrik {

class AlertView : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;

    engine::Sequence::Ptr sequence;
    std::string text;
    std::function<void(const std::string&)> finished;

    // Completes the sequence at once (its end removes and destroys the view).
    void StopAnimation();
    void OnDestroy() override;

protected:
    void Finish();
};

class AlertViewCamera : public AlertView {
public:
    engine::Ref<engine::ui::Text> AlertText;
    engine::Ref<engine::ui::Canvas> canvas;
    float CameraSizeRatio = 0.9f;

    void Init(engine::Camera* camera, const std::string& text, engine::Vector3 position,
              std::function<void(const std::string&)> finished, engine::TweenEase moveCurve);
    // The width a message may take: 2 x orthographic size x (the aspect in portrait, else 0.8)
    // x CameraSizeRatio.
    float TextWidth() const;

private:
    engine::Ref<engine::Camera> m_camera;
    engine::Vector3 m_world{};
};

class AlertViewUI : public AlertView {
public:
    engine::Ref<engine::ui::Text> AlertText;
    engine::Ref<engine::ui::Text> AlertTextShadow;
    engine::Ref<engine::ui::Text> AlertTextNew;

    void Init(engine::ui::RectTransform* parent, const std::string& text,
              std::function<void(const std::string&)> finished, engine::TweenEase moveCurve);

private:
    engine::Ref<engine::ui::RectTransform> m_parent;
};

class AlertViewManager : public engine::Component {
public:
    engine::Ref<engine::Camera> MyCamera;
    engine::TweenEase MoveCurve = engine::TweenEase::OutSine;

    static AlertViewManager* instance() { return s_instance.get(); }

    static void ShowAlert(const std::string& text, engine::Camera* camera, engine::Vector3 worldPosition);
    static void ShowUIAlert(engine::ui::RectTransform* parent, const std::string& text);

    void ShowNewAlertCamera(const std::string& text, engine::Camera* camera, engine::Vector3 position);
    void ShowNewAlertUI(engine::ui::RectTransform* parent, const std::string& text);

    size_t liveCount() const { return m_liveViews.size(); }
    AlertView* LiveView(const std::string& text) const;

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { s_instance = nullptr; }

private:
    void EndSameText(const std::string& text);
    std::map<std::string, engine::Ref<AlertView>> m_liveViews;
    static inline engine::Ref<AlertViewManager> s_instance;
};

TAMRIK_RESET_STATICS(AlertViewManager);

}  // namespace tamrik
