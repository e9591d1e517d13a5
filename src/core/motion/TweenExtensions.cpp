/*
 * Builds each tween from a getter, a setter, an end value and a duration, then ties it to its
 * element. A canvas group has a plain alpha to tween, while the other fades go through ToAlpha
 * with a whole colour.
 */
#include "core/motion/TweenExtensions.h"

#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tamrik {

using engine::Color;
using engine::Tweens;

// The library kills a tween before its next write once the target is destroyed, so the
// bindings below never reach a dead element.
engine::Tween::Ptr TweenExtensions::DOFade(engine::ui::CanvasGroup* target, float endValue, float duration) {
    // The lambdas copy the raw pointer and do not keep the element alive; SetTarget is what ties
    // the tween to the element's life.
    return Tweens::To([target] { return target->alpha(); }, [target](float a) { target->setAlpha(a); }, endValue,
                      duration)
        ->SetTarget(target);
}

engine::Tween::Ptr TweenExtensions::DoColor(engine::ui::Image* target, Color endValue, float duration) {
    // The end value's alpha counts too: an end colour of 1, 1, 1, 0 also fades the image out.
    return Tweens::To([target] { return target->color(); }, [target](Color c) { target->setColor(c); }, endValue,
                      duration)
        ->SetTarget(target);
}

engine::Tween::Ptr TweenExtensions::DOFade(engine::ui::Image* target, float endValue, float duration) {
    // The getter and setter handle the whole colour; ToAlpha is what limits the change to the
    // alpha.
    return Tweens::ToAlpha([target] { return target->color(); }, [target](Color c) { target->setColor(c); }, endValue,
                           duration)
        ->SetTarget(target);
}

engine::Tween::Ptr TweenExtensions::DOFadeTextMesh(engine::TextRenderer* target, float endValue, float duration) {
    return Tweens::ToAlpha([target] { return target->color(); }, [target](Color c) { target->setColor(c); }, endValue,
                           duration)
        ->SetTarget(target);
}

engine::Tween::Ptr TweenExtensions::DOFadeText(engine::ui::Text* target, float endValue, float duration) {
    return Tweens::ToAlpha([target] { return target->color(); }, [target](Color c) { target->setColor(c); }, endValue,
                           duration)
        ->SetTarget(target);
}

}  // namespace tamrik
