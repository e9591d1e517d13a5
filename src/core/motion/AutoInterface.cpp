// Auto's fades of interface images and texts.
#include "core/motion/Auto.h"

#include "core/motion/MotionStep.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tamrik {

using engine::Color;
using engine::Ref;
using engine::Routine;
using motion::OrLinear;

// Builds each interface fade as a motion::AlphaFade routine that holds an engine::Ref to its
// target and an ease passed through OrLinear. The image form without a start reads the alpha
// itself and supplies it, and the EaseType form converts its type and forwards to the full image
// form. Images are faded with Looks::Never, texts with Looks::OnceStarted.
Routine Auto::FadeTo(engine::ui::Image* image, float target, float duration, Easer ease) {
    // Read here and not in the routine, so an alpha changed between the call and the first step
    // does not alter the start.
    const float start = Ref<engine::ui::Image>(image)->color().a;
    return motion::AlphaFade(Ref<engine::ui::Image>(image), start, target, duration, OrLinear(std::move(ease)),
                             motion::Looks::Never);
}

Routine Auto::FadeTo(engine::ui::Image* image, float start, float target, float duration, Easer ease) {
    return motion::AlphaFade(Ref<engine::ui::Image>(image), start, target, duration, OrLinear(std::move(ease)),
                             motion::Looks::Never);
}

Routine Auto::FadeTo(engine::ui::Image* image, float start, float target, float duration, EaseType ease) {
    return FadeTo(image, start, target, duration, Ease::FromType(ease));
}

Routine Auto::FadeTo(engine::ui::Text* text, float start, float target, float duration, Easer ease) {
    return motion::AlphaFade(Ref<engine::ui::Text>(text), start, target, duration, OrLinear(std::move(ease)),
                             motion::Looks::OnceStarted);
}

}  // namespace tamrik
