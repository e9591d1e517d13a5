#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

namespace {
uint64_t g_visibilityPasses = 0;
}  // namespace

Renderer::Renderer() : m_bornPass(g_visibilityPasses) { registry().push_back(this); }
Renderer::~Renderer() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Rect Renderer::WorldBounds() const {
    Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
}

bool Renderer::DrawnBy(const Camera& camera) const { return camera.DrawsLayer(gameObject()->layer()); }

float Renderer::sortingDepth() const { return transform()->position().z; }

const std::vector<Renderer*>& Renderer::All() { return registry(); }

bool Renderer::SeenBy(const std::vector<Camera*>& cams, const std::vector<Rect>& views) const {
    if (!enabled() || !gameObject()->activeInHierarchy()) return false;
    const Rect b = WorldBounds();
    for (size_t i = 0; i < cams.size(); ++i) {
        if (!DrawnBy(*cams[i])) continue;
        const Rect& v = views[i];
        if (b.xMax() >= v.xMin() && b.xMin() <= v.xMax() && b.yMax() >= v.yMin() && b.yMin() <= v.yMax()) return true;
    }
    return false;
}

bool Renderer::SeenNow() const {
    const std::vector<Camera*> cams = Camera::allCameras();
    std::vector<Rect> views;
    views.reserve(cams.size());
    for (Camera* c : cams) views.push_back(c->WorldViewRect());
    return SeenBy(cams, views);
}

// A renderer made since the last pass has not been seen yet, as with a listener.
void Renderer::CatchUpVisibility() { m_visible = m_bornPass < g_visibilityPasses && SeenNow(); }

bool Renderer::isVisible() const {
    if (gameObject() && gameObject()->hearsVisibility()) return m_visible;
    return gameObject() && m_bornPass < g_visibilityPasses && SeenNow();
}

void Renderer::UpdateVisibility() {
    ++g_visibilityPasses;
    auto& all = registry();
    if (all.empty()) return;
    // The frame's lists are kept between frames so that a frame allocates none. They are taken
    // out while in use: a visibility callback that checks again finds none and makes its own.
    static std::vector<Rect> keptViews;
    static std::vector<Renderer*> keptSnapshot;
    std::vector<Rect> views = std::move(keptViews);
    std::vector<Renderer*> snapshot = std::move(keptSnapshot);
    views.clear();
    snapshot.assign(all.begin(), all.end());
    // The cameras' views are worked out at the first renderer that has a listener: a frame
    // without one needs none.
    std::vector<Camera*> cams;
    bool looked = false;
    for (Renderer* r : snapshot) {
        if (!r->alive() || !r->gameObject()->hearsVisibility()) continue;
        if (!looked) {
            cams = Camera::allCameras();
            for (Camera* c : cams) views.push_back(c->WorldViewRect());
            looked = true;
        }
        const bool seen = r->SeenBy(cams, views);
        if (seen == r->m_visible) continue;
        r->m_visible = seen;
        GameObject* go = r->gameObject();
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->alive() || !c->awakeCalled()) continue;
            World::Get().Guard(c, seen ? "OnBecameVisible" : "OnBecameInvisible",
                               [c, seen] { seen ? c->OnBecameVisible() : c->OnBecameInvisible(); });
        }
    }
    keptViews = std::move(views);
    keptSnapshot = std::move(snapshot);
}

}  // namespace engine
