// The looks of the shot specials and the in-level boosters, drawn in code: the colour bomb and
// the fire bomb riding on the shooter's ball, the bomb booster with its blast timeline, the
// twister and its tornado, the shock wave, the chakra fire ball with its burst, sparks and the
// screen's dark corners, and the slow markers of the paths.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace tamrik {

class WMain;
class WTextureResources;

class BoosterArt {
public:
    static constexpr const char* kColorBomb = "Level/NewColorBomb";
    static constexpr const char* kFireBomb = "Level/NewFireBallAnimation";
    static constexpr const char* kFireBombBlast = "Level/FireBombExplosion";
    static constexpr const char* kBomb = "Level/BoosterBombBallNew";
    static constexpr const char* kTwister = "Level/TwisterBall";
    static constexpr const char* kTornado = "Level/Tornado";
    static constexpr const char* kShockWave = "Level/ShockWaveBall";
    static constexpr const char* kChakraBall = "Level/FireBallChakra";
    static constexpr const char* kChakraBlow = "Level/ChakraBlowExplosion";
    static constexpr const char* kChakraSparks = "Level/ChakraMagnetParticles";
    static constexpr const char* kChakraShadows = "Level/ChakraScreenShadows";
    // The bomb's timeline, and the seconds into its blast when the balls go.
    static constexpr const char* kBombController = "BoosterBomb";
    static constexpr float kBombBlastAt = 0.25f;
    static constexpr float kBombBlastSeconds = 0.6f;
    static constexpr const char* kShadowsController = "ChakraScreenShadow";

    // Sprites, timelines and templates (safe to call more than once).
    static void Register();
    // The templates on the scene's texture table, and the paths' slow markers.
    static void AddToLevelScene(WTextureResources* resources, WMain* main);
};

// A burst that swells and fades over its life.
class BurstFade : public engine::Component {
public:
    float seconds = 0.5f;
    float fromScale = 0.4f;
    float toScale = 1.6f;
    engine::Ref<engine::SpriteRenderer> look;

    void Update() override;

private:
    float m_age = 0.0f;
};

}  // namespace tamrik
