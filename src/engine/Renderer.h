// Base of everything drawn: sorting layer and order, bounds in the world, and whether a
// camera sees it. Visibility is worked out every frame after LateUpdate (headless too) for the
// renderers of objects with a component that hears it; changes reach the object's components
// as OnBecameVisible / OnBecameInvisible. Other renderers work it out when asked.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class DrawContext;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int sortingLayerID() const { return m_sortingLayerId; }
    void setSortingLayerID(int id) { m_sortingLayerId = id; }
    std::string sortingLayerName() const { return SortingLayer::IDToName(m_sortingLayerId); }
    void setSortingLayerName(const std::string& name) { m_sortingLayerId = SortingLayer::NameToID(name); }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool isVisible() const;

    // Axis-aligned world rectangle covered (x/y); the default is a point at the transform.
    virtual Rect WorldBounds() const;

    // Drawing, done by the render library's renderers: geometry into the context, whose view
    // matrix takes world space to target pixels.
    virtual void Draw(DrawContext& /*ctx*/) {}
    // Screen overlays (overlay canvases) are drawn over every camera's picture.
    virtual bool isScreenOverlay() const { return false; }
    // Whether `camera` draws this renderer: the object's layer in its culling mask.
    virtual bool DrawnBy(const Camera& camera) const;
    // False for a renderer drawn as part of another (a canvas inside a canvas).
    virtual bool drawsItself() const { return true; }
    // Draw order among equal layers and orders: larger depth first.
    virtual float sortingDepth() const;

    // All live renderers, in creation order.
    static const std::vector<Renderer*>& All();
    static void UpdateVisibility();

private:
    friend class GameObject;
    // Whether one of `cams` (whose world views are `views`, in order) sees it: enabled, active
    // and its bounds in a camera's view.
    bool SeenBy(const std::vector<Camera*>& cams, const std::vector<Rect>& views) const;
    // The same for the cameras as they are now.
    bool SeenNow() const;
    // Takes the visibility the passes it was left out of would have given it.
    void CatchUpVisibility();
    uint64_t m_bornPass;  // visibility passes run before it was made
    int m_sortingLayerId = SortingLayer::NameToID("Default");
    int m_sortingOrder = 0;
    bool m_visible = false;
};

}  // namespace engine
