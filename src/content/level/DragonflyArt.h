// The dragonfly and firefly pieces of the level scene, drawn in code: the dragonfly ball (a
// rolling amber ball with a dragonfly beating its wings on top), the firefly's glow on its
// ball, the flying firefly with its trail and burst, and the collection point the dragonflies
// fly to, with its sparkles.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SkeletonPlayer;
class SpriteRenderer;
}

namespace tamrik {

class WDragonFlyBall;
class WMain;
class WTextureResources;

class DragonflyArt {
public:
    // Templates, named as the level's texture table names them.
    static constexpr const char* kDragonflyBall = "Level/dragonFlyBallAddon";
    static constexpr const char* kFireflyBallGraphic = "Level/fireflyBallGraphic";
    static constexpr const char* kFlyingFirefly = "Level/flyingFirefly";
    // The dragonfly's skeleton and the firefly burst's animator table.
    static constexpr const char* kSkeleton = "Dragonfly";
    static constexpr const char* kBurstController = "FireflyBurst";
    // Frames of the ball's roll and of the wing beat.
    static constexpr int kRollFrames = 16;
    static constexpr int kWingFrames = 8;
    // Where the dragonflies are collected: by the level's name in the top bar.
    static constexpr float kTargetX = -2.3f;
    static constexpr float kTargetY = 6.2f;

    // Sprites, the skeleton, the animator tables and the templates (safe to call more than once).
    static void Register();
    // The templates on the scene's texture table, and the collection point in the scene.
    static void AddToLevelScene(WTextureResources* resources, WMain* main);
};

// Shows a dragonfly ball: the roll frame of the ball from its texture offset (the ball drops
// out of sight once it is in the hole) and the wing beat of the dragonfly from the animation
// its skeleton plays.
class DragonflyLook : public engine::Component {
public:
    engine::Ref<WDragonFlyBall> dragonfly;
    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::SpriteRenderer> wings;
    engine::Ref<engine::SkeletonPlayer> skeleton;

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::SpritePtr> m_roll;
    std::vector<engine::SpritePtr> m_beat;
};

}  // namespace tamrik
