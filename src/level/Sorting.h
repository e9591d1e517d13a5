// Named sortings of the level's pieces (sorting layer and order), and the order of an item row.
#pragma once

#include "core/image/Sorting.h"
#include "engine/StaticState.h"

namespace tamrik {

enum class DefinedSorting : int {
    DiscoBallExplode = 0,
    PlayDuckSorting = 1,
    Collecting = 2,
    Borders = 3,
    Bubbles = 4,
    Items = 5,
    Scores = 6,
};

class DefinedSortingsExtensions {
public:
    static inline int mechanicsLayerId = 0;
    static inline int uiLayerId = 0;
    static inline bool layersKnown = false;

    // Learns the ids of the "Mechanics" and "UI" sorting layers.
    static void Init();
    static Sorting GetSorting(DefinedSorting sorting);
    // "Mechanics", order 100 x row + 300.
    static Sorting GetItemSorting(int row);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(DefinedSortingsExtensions);

}  // namespace tamrik
