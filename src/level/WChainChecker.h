// The end-of-path checks of a tick: seams between chains that touch but that the collision
// table left alone are tested for a match, then the end of the level is tested.
#pragma once

namespace tamrik {

class WChainOfChains;

class WChainChecker {
public:
    static void CheckEverything(WChainOfChains* chains);
    // The combo test for touching pairs the collision table did not handle this tick (all of
    // them with ignoreHandled).
    static void CheckOrder(WChainOfChains* chains, bool ignoreHandled);
};

}  // namespace tamrik
