#include "core/image/SortingTools.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Renderer.h"
#include "core/image/Sorting.h"

namespace tamrik {

void SortingTools::IncreaseSortingLayer(engine::Transform* container, const Sorting& sorting) {
    if (!container) return;
    for (engine::Renderer* r : container->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        r->setSortingLayerID(sorting.LayerId);
        r->setSortingOrder(r->sortingOrder() + sorting.Order);
    }
}

void SortingTools::ChangeContainerSorting(engine::Transform* container, const std::string& sortingLayerName, int order,
                                          int z) {
    if (!container) return;
    engine::Vector3 p = container->localPosition();
    p.z = float(z);
    container->setLocalPosition(p);
    Sorting sorting;
    sorting.LayerId = engine::SortingLayer::NameToID(sortingLayerName);
    sorting.Order = order;
    IncreaseSortingLayer(container, sorting);
}

}  // namespace tamrik
