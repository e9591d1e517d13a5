// Tweens of the tweening library for interface colours and alphas, so that callers can put
// them in their sequences like any other tween. Each tween's target is the element, so Kill
// and Complete by target reach it; no ease, delay, loop or callback is set (the library's
// defaults apply).
#pragma once

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextRenderer;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class TweenExtensions {
public:
    // The group's alpha.
    static engine::Tween::Ptr DOFade(engine::ui::CanvasGroup* target, float endValue, float duration);
    // All four channels of the image's colour.
    static engine::Tween::Ptr DoColor(engine::ui::Image* target, engine::Color endValue, float duration);
    // The alpha only: red, green and blue stay as they are read at each write.
    static engine::Tween::Ptr DOFade(engine::ui::Image* target, float endValue, float duration);
    static engine::Tween::Ptr DOFadeTextMesh(engine::TextRenderer* target, float endValue, float duration);
    static engine::Tween::Ptr DOFadeText(engine::ui::Text* target, float endValue, float duration);
};

}  // namespace tamrik
