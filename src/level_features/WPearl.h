// Pearl balls take the colour of a neighbour that is destroyed. This first form knows only what
// a level without pearls does; a pearl ball is accepted again when it re-enters a path.
#pragma once

namespace tamrik {

class WBall;
class WChainOfChains;

class WPearl {
public:
    // Before a path is rebuilt: pearls next to destroyed balls take their colour.
    static void FixTypes(WChainOfChains* chains);
    static bool AddPearlSprite(WBall* ball);
};

}  // namespace tamrik
