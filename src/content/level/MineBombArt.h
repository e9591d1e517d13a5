// The mine and start bomb pieces of the level scene, drawn in code: the mine's graphic (a
// rolling iron ball with red studs), the start bomb's graphic (a black bomb with a sparking
// fuse), the explosion of a mine or firework (a skeleton timeline whose event makes the
// delayed destructions due), the start bomb's explosion, and the level's camera shaker.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace tamrik {

class WBall;
class WTextureResources;

class MineBombArt {
public:
    // Templates; a copy is named after the last part of its path plus "(Clone)", and the blasts
    // find the graphics on their balls by those names.
    static constexpr const char* kMineGraphic = "Level/MineBall";
    static constexpr const char* kMineExplodeFX = "Level/mineExplodeFX";
    static constexpr const char* kStartBombGraphic = "Level/BallStartBombIdleFX";
    static constexpr const char* kStartBombExplodeFX = "Level/startBombExplodeFX";
    // The mine explosion's skeleton: its one animation and when it makes destructions due.
    static constexpr const char* kExplosionSkeleton = "MineExplosion";
    static constexpr float kExplosionSeconds = 0.7f;
    static constexpr float kDestructionEventTime = 0.05f;
    // Frames of one turn of a rolling ball's look.
    static constexpr int kRollFrames = 16;

    // Sprites, the skeleton and the templates (safe to call more than once).
    static void Register();
    // The templates on the scene's texture table, and the camera shaker in the scene.
    static void AddToLevelScene(WTextureResources* resources);

    // A rolling ball's frame for its texture offset (a quarter turn over the frames, repeated).
    static int RollFrameFor(float textureOffsetX, int frames);
};

// Shows a rolling ball graphic: the roll frame for its ball's texture offset.
class RollingBallLook : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> body;
    std::vector<engine::SpritePtr> frames;

    void LateUpdate() override;
};

// A slow swell and shrink of a sprite, so a waiting bomb or rocket draws the eye.
class PulseLook : public engine::Component {
public:
    float period = 0.8f;
    float amount = 0.08f;

    void LateUpdate() override;

private:
    float m_time = 0.0f;
};

}  // namespace tamrik
