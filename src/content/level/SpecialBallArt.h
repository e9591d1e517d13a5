// The looks of the level's obstacle and coat balls, drawn in code: the rolling skull, gem, lava
// and stone balls (framed textures whose roll frame the ball's texture offset picks), the gem's
// flyer and the burst at the hole, the skull's burst, the swap-colour overlay and its timeline,
// the pearl's colour change, the four ice coats and the gum coat with their effects, and the
// snow flakes and gum the holes throw.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}

namespace tamrik {

class WBall;
class WFlyingGummy;
class WFlyingSnow;
class WTextureResources;

class SpecialBallArt {
public:
    // How a drawn ball takes the light: ambient and diffuse shade, the highlight's tightness
    // and strength, and how strongly its rim darkens to the outline.
    struct SphereLook {
        float shadeBase = 0.35f;
        float shadeGain = 0.75f;
        float specPower = 24.0f;
        float shine = 0.6f;
        float outlineWeight = 0.85f;
    };
    // The surface colour at a longitude (already turned by the roll) and a latitude, in
    // radians, and how squarely that point faces the viewer (0 at the rim, 1 in the middle).
    using SphereSurface = std::function<engine::Color(float lambda, float lat, float facing)>;
    // A lit ball filling the `cell`-pixel square at x0 of the strip, its surface turned by
    // `phase` about its vertical axis. Every rolling ball of the level is drawn with it.
    static void DrawSphere(engine::Bitmap& img, int x0, int cell, float phase, const SphereSurface& surface,
                           engine::Color outline, const SphereLook& look);

    // Templates, named as the level's texture table names them.
    static constexpr const char* kSkullBall = "Level/SkullBall";
    static constexpr const char* kGemBall = "Level/GemBall";
    static constexpr const char* kLavaBall = "Level/LavaBall";
    static constexpr const char* kStoneBall = "Level/StoneBall";
    static constexpr const char* kGemBallHoleBlow = "Level/GemBallHoleBlow";
    static constexpr const char* kGemBallDetachableParticle = "Level/GemBallDetachableParticle";
    static constexpr const char* kBallSkullExplodeFx = "Level/BallSkullExplodeFx";
    static constexpr const char* kSwapBallGraphic = "Level/swapBallGraphic";
    static constexpr const char* kPearlColorChangeFX = "Level/PearlColorChangeFX";
    static constexpr const char* kFlyingSnow = "Level/flyingSnow";
    static constexpr const char* kSnowHit = "Level/snowHIT";
    static constexpr const char* kFlyingGummy = "Level/flyingGummy";
    static constexpr const char* kGummyFX = "Level/gummyFX";
    static constexpr const char* kGummyBrokenFX = "Level/BallGummyBrokenFX";
    static constexpr const char* kIceBrokenFX = "Level/IceBrokenFX";
    // The coats' sprites: ice levels 1 to 4 and the gum.
    static constexpr const char* kIce[4] = {"Level/Ice1", "Level/Ice2", "Level/Ice3", "Level/Ice4"};
    static constexpr const char* kGum = "Level/Gum";
    // The swap overlay's animator table.
    static constexpr const char* kSwapController = "SwapColorBall";
    static constexpr const char* kSwapIdleState = "SwapIdle";
    // Roll frames of the obstacle balls (one turn of the ball over them).
    static constexpr int kRollFrames = 16;

    // Sprites, textures, timelines and templates (safe to call more than once).
    static void Register();
    // The templates and coat sprites on the scene's texture table, and the coats' view.
    static void AddToLevelScene(WTextureResources* resources);
    // The snow and gum throwers on a path's end hole (each switches itself off on levels
    // whose holes do not throw it).
    static void AddHoleThrowers(engine::GameObject* endHole);
};

// Shows a rolling obstacle ball (skull, gem, lava, stone): the roll frame its carrying ball's
// texture offset picks, on the renderer of the visual's first child.
class RollFrameLook : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> body;
    // The framed texture's sprite names are "<frames>/0" to "<frames>/15".
    std::string frames;
    // Turns of the look per unit of texture offset.
    float turnsPerOffset = 4.0f;

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::SpritePtr> m_roll;
};

// Shows each path ball's coat (its ice level or its gum) over the ball.
class BallCoatView : public engine::Component {
public:
    void LateUpdate() override;

private:
    void Dress(WBall* ball);
    std::map<std::string, engine::SpritePtr> m_sprites;
};

// The swap overlay's ring pulses and turns while its swap plays.
class SwapOverlayLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> ring;

    void LateUpdate() override;
};

// A thrown flake or gum: its head spins while it flies and is hidden once it has landed, while
// its trail fades.
class ThrowLook : public engine::Component {
public:
    engine::Ref<WFlyingSnow> snow;
    engine::Ref<WFlyingGummy> gum;
    engine::Ref<engine::GameObject> head;
    float spin = 0.0f;  // degrees a second

    void LateUpdate() override;
};

}  // namespace tamrik
