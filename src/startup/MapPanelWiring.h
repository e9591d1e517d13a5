// The map's coin panel and league page as the map's jobs reach them.
#pragma once

namespace tamrik {

class MapPanelWiring {
public:
    static void Install();
};

}  // namespace tamrik
