// Sorting groups: every renderer below the group sorts as one unit at the group's sorting
// layer, order and depth, and among the others of the group by its own; groups nest.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Layers.h"

namespace engine {

class SortingGroup : public Component {
public:
    int sortingLayerID() const { return m_layer; }
    void setSortingLayerID(int id) { m_layer = id; }
    std::string sortingLayerName() const { return SortingLayer::IDToName(m_layer); }
    void setSortingLayerName(const std::string& name) { m_layer = SortingLayer::NameToID(name); }
    int sortingOrder() const { return m_order; }
    void setSortingOrder(int order) { m_order = order; }

private:
    int m_layer = SortingLayer::NameToID("Default");
    int m_order = 0;
};

}  // namespace engine
