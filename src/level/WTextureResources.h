// The level scene's table of ball textures, shadows, colours, power-up sprites and effect
// templates, with the lookups by ball kind. Textures and sprites are named art; templates are
// set on the scene object (a missing template shows no effect).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace engine {
class Animator;
}

namespace tamrik {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

class WTextureResources : public engine::Component {
public:
    // How long a one-shot effect lives when its own length is not known.
    static constexpr float kEffectDuration = 1.0f;

    // The scene's table: the first one made while none is set.
    static WTextureResources* instance();
    // The scene's table, or the built-in names when the scene has none.
    static const WTextureResources& Current();

    // Ball textures and the mask.
    std::string redBallTexture = "ball_red";
    std::string blueBallTexture = "ball_blue";
    std::string greenBallTexture = "ball_green";
    std::string yellowBallTexture = "ball_yellow";
    std::string purpleBallTexture = "ball_purple";
    std::string orangeBallTexture = "ball_orange";
    std::string skullBallTexture = "skull_ball";
    std::string pearlBallTexture = "pearl_ball";
    std::string stoneBallTexture = "stone_ball";
    std::string lavaBallTexture = "lava_ball";
    std::string gemBallTexture = "gem_ball";
    std::string maskRegular = "ball_mask";
    const engine::Template* ballTrail = nullptr;

    // Shadow sprites.
    std::string ballShadowOverBlue = "ball_shadow_blue";
    std::string ballShadowOverGreen = "ball_shadow_green";
    std::string ballShadowOverOrange = "ball_shadow_orange";
    std::string ballShadowOverPurple = "ball_shadow_purple";
    std::string ballShadowOverRed = "ball_shadow_red";
    std::string ballShadowOverYellow = "ball_shadow_yellow";
    std::string ballShadowOverDefault = "ball_shadow_default";
    std::string ballPearlShadowOverDefault = "ball_shadow_pearl";

    // Power-up sprites and effects.
    std::string powerReverse = "power_reverse";
    std::string powerStop = "power_stop";
    std::string powerSlow = "power_slow";
    std::string powerPlus5 = "power_plus5";
    const engine::Template* PowerUpReverseActivated = nullptr;
    const engine::Template* PowerUpReverseIdle = nullptr;
    const engine::Template* PowerUpSlowActivated = nullptr;
    const engine::Template* PowerUpSlowIdle = nullptr;
    const engine::Template* PowerUpStopActivated = nullptr;
    const engine::Template* PowerUpStopIdle = nullptr;
    const engine::Template* PowerUpTimeActivated = nullptr;
    const engine::Template* PowerUpTimeIdle = nullptr;

    engine::GameObject* cameraShaker = nullptr;
    engine::Transform* BkgRoot = nullptr;
    const engine::Template* NewFireBallAnimation = nullptr;
    const engine::Template* BoosterBombBallNew = nullptr;
    const engine::Template* fireBallChakraAnimation = nullptr;
    const engine::Template* TwisterBall = nullptr;

    // Explosions.
    const engine::Template* ballExplosionRedCommon = nullptr;
    const engine::Template* ballExplosionBlueCommon = nullptr;
    const engine::Template* ballExplosionGreenCommon = nullptr;
    const engine::Template* ballExplosionYellowCommon = nullptr;
    const engine::Template* ballExplosionPurpleCommon = nullptr;
    const engine::Template* ballExplosionOrangeCommon = nullptr;
    const engine::Template* ballExplosionParticleCommon = nullptr;
    const engine::Template* ChakraMagnetParticles = nullptr;
    const engine::Template* ChakraBlowExplosion = nullptr;

    // Ice and gum, and the special balls' pieces.
    std::vector<std::string> frozenBallSprites = {"ice_1", "ice_2", "ice_3", "ice_4"};
    std::string gummyBallSprite = "gum";
    const engine::Template* NewColorBomb = nullptr;
    const engine::Template* flyingFirefly = nullptr;
    const engine::Template* fireflyBallGraphic = nullptr;
    const engine::Template* flyingSnow = nullptr;
    const engine::Template* flyingGummy = nullptr;
    const engine::Template* gummyFX = nullptr;
    const engine::Template* BallGummyBrokenFX = nullptr;
    const engine::Template* dragonFlyBallAddon = nullptr;
    const engine::Template* detachableFF = nullptr;
    const engine::Template* SkullBall = nullptr;
    const engine::Template* StoneBall = nullptr;
    const engine::Template* GemBall = nullptr;
    const engine::Template* GemBallHoleBlow = nullptr;
    const engine::Template* GemBallDetachableParticle = nullptr;
    const engine::Template* StartRocketBallDetachableParticle = nullptr;
    const engine::Template* LavaBall = nullptr;
    const engine::Template* FireworkBall = nullptr;
    const engine::Template* PearlColorChangeFX = nullptr;
    const engine::Template* BallSkullExplodeFx = nullptr;
    const engine::Template* mineExplodeFX = nullptr;
    const engine::Template* mineGraphic = nullptr;
    const engine::Template* swapBallGraphic = nullptr;
    const engine::Template* IceShatterFX = nullptr;
    const engine::Template* IceBrokenFX = nullptr;
    const engine::Template* pathTrails = nullptr;
    const engine::Template* vaduvorTemplate = nullptr;
    const engine::Template* HoleCharging = nullptr;
    std::vector<std::string> flowerSprites;
    const engine::Template* flowerTemplate = nullptr;
    const engine::Template* startBombExplodeFX = nullptr;
    const engine::Template* startBombGraphic = nullptr;
    const engine::Template* startRocketExplodeFX = nullptr;
    const engine::Template* startRocketGraphic = nullptr;

    // "ball_red" for the red family and the like; empty for kinds without a texture of their own.
    static std::string GetBallNameFromIndex(WBallType type);
    // The texture of a name GetBallNameFromIndex gives (and "red_stop", "blue_slow",
    // "blue_reverse"); empty for any other name.
    std::string GetTextureByBallType(const std::string& name) const;
    const std::string& GetMaskTextureByBallType(WBallType) const { return maskRegular; }
    const std::string& GetShadowBall(WBallType type) const;
    static Color32 GetColorByBallType(WBallType type);
    // "reverse", "slow", "stop", "plus5"; empty for other names.
    std::string GetPowerSpriteByType(const std::string& name) const;
    // The length of the first clip of that name in the animator's controller; 0 when none.
    static float AnimationClipLength(const engine::Animator* animator, const std::string& clipName);
    // The burst of a destroyed ball at the point.
    void InstantiateExplosion(engine::Vector3 point, WBallType type);

    void Awake() override;

    static void ResetStatics();

private:
    static inline engine::Ref<WTextureResources> s_instance;
};

TAMRIK_RESET_STATICS(WTextureResources);

}  // namespace tamrik
