// The level's bonus flowers drawn in code: five charm flowers of different petals and colours,
// the flower object with its opening, idle sway and withering timeline, and the burst of petals
// when a shot collects one.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class WTextureResources;

class FlowerArt {
public:
    static constexpr const char* kFlower = "Level/flowerTemplate";
    static constexpr const char* kBurst = "Level/flowerBlow";
    static constexpr const char* kController = "Flower";
    static constexpr int kFlowerKinds = 5;
    static constexpr float kOpenSeconds = 0.35f;
    static constexpr float kExpireSeconds = 0.5f;

    // Sprites, the flower's timeline and the templates (safe to call more than once).
    static void Register();
    // The flower template and sprites on the scene's texture table.
    static void AddToLevelScene(WTextureResources* resources);
};

// Shows a flower from its animator's state: it opens from nothing, sways while it lives and
// shrinks and fades as it withers.
class FlowerLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> image;

    void LateUpdate() override;
};

}  // namespace tamrik
