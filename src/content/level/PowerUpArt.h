// The glow a power-up ball carries while its power lasts: "PowerUpIdle" with a "Scaler" and the
// armature "armatureName", a skeleton player whose "idle" pulses the glow and whose "end"
// shrinks and fades it when the power runs out. One template per power, tinted by it.
#pragma once

namespace tamrik {

class WTextureResources;

class PowerUpArt {
public:
    static constexpr const char* kSkeleton = "PowerUpIdle";
    static constexpr float kIdleSeconds = 1.0f;
    static constexpr float kEndSeconds = 0.5f;
    static void Register();
    static void AddToLevelScene(WTextureResources* resources);
};

}  // namespace tamrik
