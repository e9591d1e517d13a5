// The map scene: the route of pages under the map camera, the level stops, the avatar and its
// indicator, the dialogs over them, and the templates the map builds from.
#pragma once

namespace tamrik {

class MapScene {
public:
    // The engine scene every request for the map opens.
    static constexpr const char* kName = "NewMapScene";
    // Registers the scene, its templates and its art. Safe to call more than once.
    static void Register();
    // The templates alone (tools and tests that build a map by hand).
    static void RegisterTemplates();
};

}  // namespace tamrik
