/*
 * Each burst makes its sparks as child images of this object and gives every spark two tweens, one
 * for position and one for alpha, which then run without the component. The fade's completion
 * destroys the spark, so no list of live sparks is kept. Looping is a named repeating invoke that
 * calls the same burst again.
 */
#include "ui/SparkBurst.h"

#include <cmath>

#include "core/Statistics.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

void SparkBurst::Play() {
    ++m_plays;
    for (int i = 0; i < count; ++i) {
        Image* spark = UiFactory::CreateImage("Spark", transform(), sprite, {0, 0}, {40, 40}, tint);
        spark->setRaycastTarget(false);
        // The random part is at most half a slot, so sparks keep their order around the circle.
        // With 12 sparks a slot is 30 degrees, and spark 3 leaves between 90 and 105.
        const float angle = 6.2831853f * (float(i) + 0.5f * Statistics::NextFloat(0.0f, 1.0f)) / float(count);
        const float reach = distance * Statistics::NextFloat(0.6f, 1.0f);
        Ref<RectTransform> rect = spark->rectTransform();
        Ref<Image> image = spark;
        spark->transform()->setLocalScale(Vector3::one() * Statistics::NextFloat(0.5f, 1.2f));
        // The tween callbacks test their Ref, as the spark can be destroyed with its parent in
        // mid-flight.
        Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
                   [rect](Vector2 v) {
                       if (rect) rect->setAnchoredPosition(v);
                   },
                   Vector2{std::cos(angle) * reach, std::sin(angle) * reach}, duration)
            ->SetEase(TweenEase::OutCubic);
        Tweens::To([image] { return image ? image->color().a : 0.0f; },
                   [image](float a) {
                       if (!image) return;
                       Color c = image->color();
                       c.a = a;
                       image->setColor(c);
                   },
                   0.0f, duration)
            ->SetEase(TweenEase::InQuad)
            ->OnComplete([image] {
                if (image) Object::Destroy(image->gameObject());
            });
    }
}

void SparkBurst::PlayLooping(float interval) {
    m_looping = true;
    Play();
    // The first repeat waits a full interval, because one burst has just been played.
    InvokeRepeating("loop", [this] { Play(); }, interval, interval);
}

void SparkBurst::Stop() {
    m_looping = false;
    // Only later bursts are cancelled; sparks already flying finish their fade and remove
    // themselves.
    CancelInvoke("loop");
}

}  // namespace tamrik
