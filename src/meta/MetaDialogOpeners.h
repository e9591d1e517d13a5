// The meta popups of this layer (the crown rush, the fortune wheel, the daily challenge) as the
// dialog manager opens them (through the meta link the start-up installs); Install puts the
// hub's special package behind the offer popup, at start-up and after every reset.
#pragma once

#include <functional>
#include <string>

#include "engine/StaticState.h"

namespace tamrik {

class DialogManager;

class MetaDialogOpeners {
public:
    static void Install();
    static void OpenCrownInfo(DialogManager& manager, std::function<void()> ok, std::function<void()> cancel);
    static void OpenFortuneWheel(DialogManager& manager);
    static void OpenDailyChallenge(DialogManager& manager, const std::string& mode, std::function<void()> ok,
                                   std::function<void()> closed);
};

TAMRIK_RESET_WIRING(MetaDialogOpeners, MetaDialogOpeners::Install);

}  // namespace tamrik
