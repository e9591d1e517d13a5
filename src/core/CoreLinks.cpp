/*
 * Holds the replaceable links to the upper layers as plain pointers, with a built-in object behind
 * each one. The accessors choose on every call, so they always return a usable reference, and a
 * newly installed link takes effect at the next call. An installed object must stay alive until it
 * is replaced or set to null.
 */
#include "core/CoreLinks.h"

#include "core/LogManager.h"
#include "engine/Scene.h"

namespace tamrik {

namespace {
ICoreShell g_plainShell;
ICoreShell* g_shell = nullptr;
MemoryPropertyTable g_memoryTable;
IPropertyTable* g_properties = nullptr;
ILifeStatusResets g_noLives;
ILifeStatusResets* g_lives = nullptr;
}  // namespace

void ICoreShell::Event(const std::string& name, const std::string&) {
    LogManager::Debug(LogTags::Common, "No plugin bridge: the report {0} is not sent", name);
}

std::string ICoreShell::CurrentSceneName() { return engine::SceneManager::activeSceneName(); }

engine::SpritePtr ICoreShell::DefaultImage() { return engine::Sprites::White(); }

ICoreShell& CoreLinks::Shell() { return g_shell ? *g_shell : g_plainShell; }
IPropertyTable& CoreLinks::Properties() { return g_properties ? *g_properties : g_memoryTable; }
ILifeStatusResets& CoreLinks::Lives() { return g_lives ? *g_lives : g_noLives; }
void CoreLinks::SetShell(ICoreShell* link) { g_shell = link; }
void CoreLinks::SetProperties(IPropertyTable* table) { g_properties = table; }
void CoreLinks::SetLives(ILifeStatusResets* lives) { g_lives = lives; }

void CoreLinks::ResetStatics() {
    g_shell = nullptr;
    g_properties = nullptr;
    // Assigning a fresh table drops the stored values while the object itself, and references to
    // it, remain.
    g_memoryTable = MemoryPropertyTable();
    g_lives = nullptr;
}

}  // namespace tamrik
