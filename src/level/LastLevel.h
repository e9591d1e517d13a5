// How the last level played ended: whether the player moved on, whether it was a league level,
// and the stars won.
#pragma once

namespace tamrik {

struct LastLevel {
    bool MovedToNextLevel = false;
    bool IsClLevel = false;
    int StarCount = 0;

    void Reset() {
        MovedToNextLevel = false;
        StarCount = 0;
    }
    void Lost() { Reset(); }
    void Won(int stars) {
        MovedToNextLevel = true;
        StarCount = stars;
    }
};

}  // namespace tamrik
