/*
 * Keeps one lazily built event manager; after a reset the next Instance() makes a new one, so
 * earlier references are dead.
 */
#include "meta/GeneralEventManager.h"

namespace tamrik {

namespace {
std::unique_ptr<GeneralEventManager> g_instance;
}

GeneralEventManager& GeneralEventManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<GeneralEventManager>();
    return *g_instance;
}

void GeneralEventManager::ResetStatics() { g_instance.reset(); }

}  // namespace tamrik
