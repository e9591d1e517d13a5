// Mine balls: a mine goes off when a shot hits it or lands right beside it, and its blast
// takes the ball next to it on each side; a mine among those carries the blast on. Each mine
// shows its explosion once, whether a blast or the rechain removed it. This component sits on
// the mine's graphic (a child named "MineBall(Clone)" of the mine ball), with the graphic's
// rolling look (WMineBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "engine/Component.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class WMine : public engine::Component {
public:
    // The name of the graphic's copy under its ball.
    static constexpr const char* kGraphicName = "MineBall(Clone)";

    // The mine has shown its explosion (cleared when the ball is dressed as a mine).
    bool isDestory = false;

    // A shot ball was inserted at the seam between the node's chain and the next one
    // (`addingAfter`: as the next chain's first ball, else as this chain's last): a mine right
    // beside it goes off with the shot ball. True when it did and the shot is accounted for.
    static bool CheckMine(WChainOfChains::ChainNode* node, bool addingAfter);
    // The shot hit the mine at `hitNode`: a plain shot ball bursts (and counts), the mine goes,
    // and the blast runs out on both sides; one special tally.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // Whether the new path ball becomes (or stays) a mine: a chance per ball of the level's
    // mineAverageShow percent; a ball that already is one is taken even when predefined.
    static bool AddMineSprite(WBall* ball);
    // The mine's explosion effect, once per mine.
    static void DoMineExplosion(engine::Transform* ballTransform);
    // Called by the explosion's animation: the delayed destructions are due.
    void DestructionExecution();

    // Draws of the chance; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // A new generator on next use.
    static void ResetStatics() { random.reset(); }
};

TAMRIK_RESET_STATICS(WMine);

}  // namespace tamrik
