// Gummy balls of the levels with gum. This first form gives no ball gum.
#pragma once

namespace tamrik {

class WBall;

class WGummy {
public:
    static bool AddGummySprite(WBall*) { return false; }
};

}  // namespace tamrik
