/*
 * Holds one replaceable pointer per link with a stateless plain object behind it, so the getters
 * return a usable reference at any time, before start-up and after a reset alike.
 */
#include "map/MapJobLinks.h"

namespace tamrik {

namespace {
IMapEvents g_plainEvents;
IMapPanels g_plainPanels;
IMapEvents* g_events = nullptr;
IMapPanels* g_panels = nullptr;
}  // namespace

IMapEvents& MapJobLinks::Events() { return g_events ? *g_events : g_plainEvents; }
IMapPanels& MapJobLinks::Panels() { return g_panels ? *g_panels : g_plainPanels; }
void MapJobLinks::SetEvents(IMapEvents* events) { g_events = events; }
void MapJobLinks::SetPanels(IMapPanels* panels) { g_panels = panels; }

void MapJobLinks::ResetStatics() {
    g_events = nullptr;
    g_panels = nullptr;
}

}  // namespace tamrik
