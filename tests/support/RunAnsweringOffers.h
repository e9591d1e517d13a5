// Runs frames until a condition holds, answering a rewind offer that comes meanwhile with its
// buttons, as a player would: give up, unless the test takes the offers; a tutorial overlay
// is confirmed. For the suites that
// play whole levels (they link the level runner).
#pragma once

#include "LevelRun.h"
#include "engine/HeadlessHost.h"

namespace testing_support {

template <typename Pred>
bool RunAnsweringOffers(engine::HeadlessHost& host, Pred pred, int frames, bool acceptOffers) {
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (tamrik::PressRewindOfferButton(acceptOffers, [&host] { host.RunFrame(); })) i += 2;
        else if (tamrik::PressTutorialOverlayButton([&host] { host.RunFrame(); })) i += 2;
        else host.RunFrame();
    }
    return pred();
}

}  // namespace testing_support
