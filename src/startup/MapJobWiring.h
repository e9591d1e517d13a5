// The map's jobs answered by the timed events of the meta features (star chest, tournament,
// daily challenge, crown rush, treasure hunt, champions league).
#pragma once

namespace tamrik {

class MapJobWiring {
public:
    static void Install();
};

}  // namespace tamrik
