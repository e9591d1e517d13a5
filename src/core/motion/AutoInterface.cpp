// Auto's fades of interface images and texts.
#include "core/motion/Auto.h"

#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tamrik {

using engine::Color;
using engine::Ref;
using engine::Routine;

namespace {

inline void Advance(float& elapsed, float duration) {
    const float dt = engine::Time::deltaTime();
    if (duration - elapsed <= dt) elapsed = duration;
    else elapsed += dt;
}

Easer OrLinear(Easer ease) { return ease ? std::move(ease) : Ease::Linear; }

// The colour's alpha from `start` to `target`, red, green and blue as read at the first
// step. `looks`: whether a destroyed element ends the fade quietly (checked at every step
// once the colour has been read); otherwise touching it fails.
template <typename G>
Routine AlphaFade(Ref<G> graphic, float start, float target, float duration, Easer ease, bool looks) {
    float elapsed = 0.0f;
    const float range = target - start;
    const Color color = graphic->color();
    for (;;) {
        if (looks && !graphic) co_return;
        if (!(elapsed < duration)) {
            graphic->setColor(Color{color.r, color.g, color.b, target});
            co_return;
        }
        Advance(elapsed, duration);
        const float e = ease(elapsed / duration);
        graphic->setColor(Color{color.r, color.g, color.b, start + range * e});
        co_yield nullptr;
    }
}

}  // namespace

Routine Auto::FadeTo(engine::ui::Image* image, float target, float duration, Easer ease) {
    const float start = Ref<engine::ui::Image>(image)->color().a;
    return AlphaFade(Ref<engine::ui::Image>(image), start, target, duration, OrLinear(std::move(ease)), false);
}

Routine Auto::FadeTo(engine::ui::Image* image, float start, float target, float duration, Easer ease) {
    return AlphaFade(Ref<engine::ui::Image>(image), start, target, duration, OrLinear(std::move(ease)), false);
}

Routine Auto::FadeTo(engine::ui::Image* image, float start, float target, float duration, EaseType ease) {
    return FadeTo(image, start, target, duration, Ease::FromType(ease));
}

Routine Auto::FadeTo(engine::ui::Text* text, float start, float target, float duration, Easer ease) {
    return AlphaFade(Ref<engine::ui::Text>(text), start, target, duration, OrLinear(std::move(ease)), true);
}

}  // namespace tamrik
