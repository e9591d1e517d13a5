// Screen shape questions of the orientation handling.
#pragma once

namespace tamrik {

class OrientationManager {
public:
    // The long side is at least twice the short side.
    static bool IsUltraWide();
    static bool IsUltraWide(int width, int height);
};

}  // namespace tamrik
