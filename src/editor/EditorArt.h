// The editor screens' own drawn art: the round marker of points, shooters, flowers, boss
// stands, crossings, holes and missing add-on images.
#pragma once

namespace tamrik {

class EditorArt {
public:
    static constexpr const char* kMarker = "Editor/Marker";
    // Registers the drawn sprites (once).
    static void Register();
};

}  // namespace tamrik
