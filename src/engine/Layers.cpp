/*
 * Looks up names and numbers in two fixed tables, where an entry's position is its layer number or
 * sorting id. Names are searched from the front. The fallbacks differ: an unknown object layer
 * gives -1 or an empty string, an unknown sorting layer gives Default.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {

namespace {
// Object layers: the engine's built-in ones, then the game's.
const std::array<const char*, 32> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Blocks", "Balls", "Shooter", "Dialogs", "Map", "Background", "LoadingScreen", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// Sorting layers from back to front.
const std::array<const char*, 9> kSorting = {
    "Background", "Default", "Mechanics", "BallOver", "Shooter", "UI", "Dialogs", "VeryFront", "LoadingScreen"};
}  // namespace

// A slot with an empty name never matches, so an empty argument gives -1 too.
int LayerMask::NameToLayer(const std::string& name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (name == kLayers[i] && *kLayers[i]) return int(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return kLayers[size_t(layer)];
}

int SortingLayer::NameToID(const std::string& name) {
    for (size_t i = 0; i < kSorting.size(); ++i)
        if (name == kSorting[i]) return int(i);
    return 1;  // Default
}

std::string SortingLayer::IDToName(int id) {
    if (id < 0 || id >= int(kSorting.size())) return "Default";
    return kSorting[size_t(id)];
}

// An id outside the table counts as 1, the place of Default: 4 (Shooter) stays 4, 99 becomes 1.
int SortingLayer::GetLayerValueFromID(int id) {
    if (id < 0 || id >= int(kSorting.size())) return 1;
    return id;
}

int SortingLayer::count() { return int(kSorting.size()); }

}  // namespace engine
