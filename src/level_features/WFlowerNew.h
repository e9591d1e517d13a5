// One open flower at a flower place. It lives for its lifetime, then frees its place and plays
// its withering; a shot ball flying within reach before it has touched a chain collects it for
// the flower bonus and is spent on it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class WBall;

class WFlowerNew : public engine::Component {
public:
    // How close a shot ball must come (in the x-y plane) to collect the flower.
    static constexpr float kCollectDistance = 0.6f;
    static constexpr const char* kExpireState = "FlowerExpire";

    int positionIndexOnLevel = 0;
    // The burst when collected.
    const engine::Template* flowerBlow = nullptr;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> charmImage;

    // The flower's life: it opens, waits `lifetime` seconds, frees its place, withers and goes.
    engine::Routine FlowerLife(float lifetime);
    // The shot ball takes the flower: the bonus, the burst (or the chakra fire ball's blast),
    // the gap check; then the flower and the ball go.
    void CollectFlower(WBall* ball);

    void Start() override;
    void FixedUpdate() override;

private:
    // Frees the flower's place, once whatever ends the flower.
    void FreePlace();
    bool m_placeFreed = false;
    bool m_collected = false;
};

}  // namespace tamrik
