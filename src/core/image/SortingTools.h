// Moves every renderer under a container to another sorting layer and shifts its order there
// (the map lifts its social button above the rest this way).
#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace tamrik {

struct Sorting;  // a sorting layer id and an order (core/image/Sorting.h)

class SortingTools {
public:
    // Every renderer on the container and below it, inactive ones included, goes to the
    // sorting's layer with the sorting's order added to its own.
    static void IncreaseSortingLayer(engine::Transform* container, const Sorting& sorting);
    // Sets the container's local z, then moves its renderers to the named layer, `order` up.
    static void ChangeContainerSorting(engine::Transform* container, const std::string& sortingLayerName, int order,
                                       int z);
};

}  // namespace tamrik
