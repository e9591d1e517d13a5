// The dialog manager's links to the screens above it: the map's overlays and jobs, and the
// meta layer's popups and pages. Installed by the start-up (GameLinks::Install).
#pragma once

namespace tamrik {

class DialogScreenLinks {
public:
    static void Install();
};

}  // namespace tamrik
