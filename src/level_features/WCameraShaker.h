// The level's camera shaker. The blasts ask it for a shake, which leaves the picture as it is;
// its manual zoom swells the background a little (zoom 1, 0.1 s) or lets it settle back
// (zoom 2, 0.4 s).
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WCameraShaker : public engine::Component {
public:
    // Asked by the blasts; the picture does not shake.
    void ShakeCamera(int strength);
    // The shake asked of the shaker object of the level's texture table (none: nothing).
    static void ShakeCamera(engine::GameObject* shaker, int strength);

    // Scales the level's background root frame by frame: zoom 1 from 1 to 1.05 in 0.1 s,
    // zoom 2 from 1.05 to 1 in 0.4 s, then back to 1; any other zoom does nothing.
    engine::Routine CameraManualZoom(int zoom);
};

}  // namespace tamrik
