// One page of the map: its background picture and its 20 route stops in route order. While
// the page shows its stops, each route stop carries a pooled level stop.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "map/MapLevelStop.h"

namespace engine {
class SpriteRenderer;
}

namespace tamrik {

class MapPageManager;

class MapPage : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::SpriteRenderer> BackgroundImageRenderer;
    std::vector<engine::Ref<RouteStop>> RouteStops;
    // The picture of a page id (the template's; pages of one template show different land).
    std::function<engine::SpritePtr(int mapId)> PictureFor;
    // Dresses the page for its id once it has one (the chapter's gate and sign).
    std::function<void(int mapId)> Decorate;

    MapPageManager* CurrentMapPageManager = nullptr;
    int MapId = 0;
    int Index() const { return MapId - 1; }
    int StartLevel() const;
    int EndLevel() const;
    RouteStop* FirstRouteStop() const;
    RouteStop* LastRouteStop() const;
    bool IsSpriteSet = false;

    // Sets the id, marks the picture set and numbers the stops ("RouteStop<level>").
    void Initialize(int mapId, bool flag = false);
    // Shows or hides the page with its level stops; whether anything changed.
    bool EnablePage(bool on);
    bool IsShown() const { return m_shown; }
    void SetSprite(engine::SpritePtr sprite);
    void DestroyMap();
    // Places the treasure chest on its stop when the event targets a level of this page.
    void ArrangeAdditionalMapObjects();

private:
    bool m_shown = false;
};

}  // namespace tamrik
