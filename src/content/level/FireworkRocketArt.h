// The firework and start rocket pieces of the level scene, drawn in code: the firework's
// visual (a rolling violet ball with gold stars, named like the mine's graphic), the start
// rocket's graphic (a small red rocket over the ball), the rocket's explosion and its homing
// flyer.
#pragma once

namespace tamrik {

class WTextureResources;

class FireworkRocketArt {
public:
    // Templates; the firework's visual is named like the mine's graphic ("MineBall"), and the
    // rocket's graphic is found on its ball by its copy's name.
    static constexpr const char* kFireworkBall = "Level/Firework/MineBall";
    static constexpr const char* kStartRocketGraphic = "Level/BallStartRocketIdleFX";
    static constexpr const char* kStartRocketExplodeFX = "Level/startRocketExplodeFX";
    static constexpr const char* kStartRocketFlyer = "Level/StartRocketBallDetachableParticle";

    // Sprites and templates (safe to call more than once).
    static void Register();
    // The templates on the scene's texture table.
    static void AddToLevelScene(WTextureResources* resources);
};

}  // namespace tamrik
