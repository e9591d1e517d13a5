// Object layers (for camera culling and collider queries) and sorting layers (draw order).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name) { int l = NameToLayer(name); return l < 0 ? 0 : (1 << l); }
    static constexpr int Everything = ~0;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
};

// Sorting layers, back to front. The id of a layer is its name's index in the table.
class SortingLayer {
public:
    static int NameToID(const std::string& name);  // unknown names are "Default"
    static std::string IDToName(int id);
    // Position in the back-to-front order (larger draws later).
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(const std::string& name) { return GetLayerValueFromID(NameToID(name)); }
    static int count();
};

}  // namespace engine
