// The map's panels and buttons as the map's jobs play them: the side-panel event buttons, the
// coin panel and the league page.
#pragma once

namespace tamrik {

class MapPanelWiring {
public:
    static void Install();
};

}  // namespace tamrik
