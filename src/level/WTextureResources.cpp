/*
 * Maps ball types and names to textures, shadows, colours and explosion effects. Most lookups by
 * type first reduce the type to a colour family from 1 to 6, then handle the special balls. A
 * texture lookup takes two steps, from type to name and from name to texture. Current falls back
 * to a built-in object, so such lookups work even before an instance has registered in Awake.
 */
#include "level/WTextureResources.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WMain.h"
#include "level_features/WChakraNew.h"

namespace tamrik {

namespace {
// 1..6 for a kind of one of the six colour families among the plain, power-up and firefly-less
// kinds; 0 otherwise.
int ColourFamily(WBallType type) {
    // The ranges start just above multiples of ten, so the last digit is the colour: 124 gives 4.
    // Values 161 to 166 lie in no range and give 0.
    const int v = ToInt(type);
    const bool family = (v >= 1 && v <= 6) || (v >= 101 && v <= 106) || (v >= 121 && v <= 126) ||
                        (v >= 141 && v <= 146) || (v >= 181 && v <= 186);
    return family ? v % 10 : 0;
}
}  // namespace

WTextureResources* WTextureResources::instance() { return s_instance.get(); }

const WTextureResources& WTextureResources::Current() {
    if (WTextureResources* r = s_instance.get()) return *r;
    // Built on first need and never deleted, so references into it stay valid. It holds only the
    // fields' default values.
    static const WTextureResources* builtIn = new WTextureResources();
    return *builtIn;
}

void WTextureResources::Awake() {
    // The first instance to wake keeps the place, and later ones leave it alone until ResetStatics
    // empties it.
    if (!s_instance) s_instance = this;
}

void WTextureResources::ResetStatics() { s_instance = nullptr; }

// The family is tried first, so variants share one name: 3 and 143 both give "ball_green". A type
// in neither switch gives an empty string.
std::string WTextureResources::GetBallNameFromIndex(WBallType type) {
    switch (ColourFamily(type)) {
        case 1: return "ball_red";
        case 2: return "ball_blue";
        case 3: return "ball_green";
        case 4: return "ball_yellow";
        case 5: return "ball_purple";
        case 6: return "ball_orange";
        default: break;
    }
    switch (type) {
        case WBallType::skull_ball: return "skull_ball";
        case WBallType::pearl_ball: return "pearl_ball";
        case WBallType::ball_stone: return "stone_ball";
        case WBallType::ball_gem: return "gem_ball";
        case WBallType::ball_lava: return "lava_ball";
        default: return "";
    }
}

// Takes the names made by GetBallNameFromIndex and also three power names, which share the red or
// blue texture. Names must match exactly, and an unknown one gives an empty string.
std::string WTextureResources::GetTextureByBallType(const std::string& name) const {
    if (name == "ball_red" || name == "red_stop") return redBallTexture;
    if (name == "ball_blue" || name == "blue_slow" || name == "blue_reverse") return blueBallTexture;
    if (name == "ball_green") return greenBallTexture;
    if (name == "ball_yellow") return yellowBallTexture;
    if (name == "ball_purple") return purpleBallTexture;
    if (name == "ball_orange") return orangeBallTexture;
    if (name == "skull_ball") return skullBallTexture;
    if (name == "pearl_ball") return pearlBallTexture;
    if (name == "stone_ball") return stoneBallTexture;
    if (name == "gem_ball") return gemBallTexture;
    if (name == "lava_ball") return lavaBallTexture;
    return "";
}

// Returns a reference to a field, so it is valid only as long as this object lives. Of the types
// outside the colour families, only the pearl has its own shadow.
const std::string& WTextureResources::GetShadowBall(WBallType type) const {
    switch (ColourFamily(type)) {
        case 1: return ballShadowOverRed;
        case 2: return ballShadowOverBlue;
        case 3: return ballShadowOverGreen;
        case 4: return ballShadowOverYellow;
        case 5: return ballShadowOverPurple;
        case 6: return ballShadowOverOrange;
        default: break;
    }
    return type == WBallType::pearl_ball ? ballPearlShadowOverDefault : ballShadowOverDefault;
}

// Types outside the families get white at alpha 143, a little over half opaque.
Color32 WTextureResources::GetColorByBallType(WBallType type) {
    switch (ColourFamily(type)) {
        case 1: return {255, 62, 62, 255};
        case 2: return {17, 135, 255, 255};
        case 3: return {118, 234, 22, 255};
        case 4: return {255, 225, 32, 255};
        case 5: return {173, 45, 253, 255};
        case 6: return {255, 153, 0, 255};
        default: return {255, 255, 255, 143};
    }
}

std::string WTextureResources::GetPowerSpriteByType(const std::string& name) const {
    if (name == "reverse") return powerReverse;
    if (name == "slow") return powerSlow;
    if (name == "stop") return powerStop;
    if (name == "plus5") return powerPlus5;
    return "";
}

// Returns 0 without an animator or controller, which a caller using it as a delay sees as no wait.
float WTextureResources::AnimationClipLength(const engine::Animator* animator, const std::string& clipName) {
    if (!animator) return 0.0f;
    auto controller = animator->runtimeAnimatorController();
    return controller ? controller->ClipLength(clipName) : 0.0f;
}

void WTextureResources::InstantiateExplosion(engine::Vector3 point, WBallType type) {
    const engine::Template* burst = ballExplosionParticleCommon;
    // Switches on the raw value, not the family: 1 gets the red burst, while 101 keeps the common
    // one.
    switch (ToInt(type)) {
        case 1: burst = ballExplosionRedCommon; break;
        case 2: burst = ballExplosionBlueCommon; break;
        case 3: burst = ballExplosionGreenCommon; break;
        case 4: burst = ballExplosionYellowCommon; break;
        case 5: burst = ballExplosionPurpleCommon; break;
        case 6: burst = ballExplosionOrangeCommon; break;
        default: break;
    }
    if (burst) engine::Object::Destroy(engine::Instantiate(*burst, point, engine::Quaternion::identity()), 1.5f);
    // The extra particles need a live WChakraNew and an unpaused game, and come on top of the
    // burst.
    if (WChakraNew::instance() && !WMain::isGamePaused && ChakraMagnetParticles)
        engine::Object::Destroy(engine::Instantiate(*ChakraMagnetParticles, point, engine::Quaternion::identity()), 1.5f);
    // The place goes in as a parameter, which the routine's frame keeps: a lambda's capture
    // would be read from the lambda after it has gone.
    auto sound = [](engine::Vector3 at) -> engine::Routine {
        // The explosion is heard a tenth of a second after the burst appears.
        co_yield engine::WaitSeconds(0.1);
        LevelSounds::PlayAt(AudioTag::ClassicExplode, PlayMode::Multiple, at);
    };
    StartRoutine(sound(point));
}

}  // namespace tamrik
