/*
 * Turns a named sorting or an item row into a sorting layer id and an order. The layer ids are
 * looked up by name on the first request and kept in static fields until ResetStatics forgets
 * them.
 */
#include "level/Sorting.h"

#include "engine/Layers.h"

namespace tamrik {

void DefinedSortingsExtensions::Init() {
    mechanicsLayerId = engine::SortingLayer::NameToID("Mechanics");
    uiLayerId = engine::SortingLayer::NameToID("UI");
    layersKnown = true;
}

void DefinedSortingsExtensions::ResetStatics() {
    // The ids and layersKnown go together: with the flag left up, later sortings would carry layer
    // 0.
    mechanicsLayerId = uiLayerId = 0;
    layersKnown = false;
}

Sorting DefinedSortingsExtensions::GetSorting(DefinedSorting sorting) {
    if (!layersKnown) Init();
    switch (sorting) {
        case DefinedSorting::DiscoBallExplode: return {mechanicsLayerId, 1650};
        case DefinedSorting::PlayDuckSorting: return {mechanicsLayerId, 2650};
        case DefinedSorting::Collecting: return {uiLayerId, 40};
        case DefinedSorting::Borders: return {mechanicsLayerId, 5};
        case DefinedSorting::Bubbles: return {mechanicsLayerId, 1500};
        case DefinedSorting::Items: return {mechanicsLayerId, 0};
        case DefinedSorting::Scores: return {uiLayerId, 50};
    }
    // Reached only by a number outside the enum.
    return {0, 0};
}

Sorting DefinedSortingsExtensions::GetItemSorting(int row) {
    if (!layersKnown) Init();
    return {mechanicsLayerId, 100 * row + 300};
}

}  // namespace tamrik
