// Frozen balls of the levels with ice. This first form gives no ball ice.
#pragma once

namespace tamrik {

class WBall;

class WFrozen {
public:
    static void Initialize() {}
    static bool AddFrozenSprite(WBall*) { return false; }
};

}  // namespace tamrik
