// Puts the meta popups of this layer (the crown rush, the fortune wheel, the daily challenge)
// behind the dialog manager's openers, and the hub's special package behind the offer popup.
// Installed by the start-up and after every reset.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class MetaDialogOpeners {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(MetaDialogOpeners, MetaDialogOpeners::Install);

}  // namespace tamrik
