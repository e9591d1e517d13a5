// The start scene shown until the game's own start-up takes over: a chain of balls rolling
// along a winding path into a hole, a title, a short line in English and Chinese and a Play
// button that speeds the chain up and throws sparkles.
#pragma once

namespace tamrik {

class DemoScene {
public:
    static constexpr const char* kName = "Start";
    // Registers the scene (and the art it uses).
    static void Register();
};

}  // namespace tamrik
