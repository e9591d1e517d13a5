// Builds the map scene's interface canvas on the dialogs' interface camera: the top bar with
// the lives panel (lives, time to the next life or "Full", the unlimited-lives time, buy
// lives) and the coin panel (balance, buy coins, the free-coins dot), the side panels with
// their buttons, and the templates of the flying coins, lives and "+N" texts.
#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tamrik {

class DialogManager;

class MapCanvasBuilder {
public:
    static constexpr const char* kFlyingCoin = "MapCanvas/CollectCoin";
    static constexpr const char* kFlyingLife = "MapCanvas/CollectLife";
    static constexpr const char* kRewardText = "MapCanvas/CollectText";
    static constexpr const char* kCoinHit = "MapCanvas/CoinHitParticle";
    static constexpr const char* kLifeHit = "MapCanvas/LifeHitParticle";

    static void RegisterTemplates();
    // The canvas root ("MapCanvas").
    static engine::Transform* Build(DialogManager* dialogs, engine::Camera* mapCamera);
};

}  // namespace tamrik
