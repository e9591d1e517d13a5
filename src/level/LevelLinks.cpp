/*
 * Holds the current canvas, dialogs, map and meta links and hands each out by reference. A getter
 * returns the installed link, or the plain object when the pointer is null, so callers need no
 * null test. The setters store a bare pointer, so an installed object must stay alive until it is
 * replaced or reset.
 */
#include "level/LevelLinks.h"

#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "level/WMetaData.h"

namespace tamrik {

namespace {
ILevelCanvas g_plainCanvas;
ILevelCanvas* g_canvas = nullptr;
ILevelDialogs g_plainDialogs;
ILevelDialogs* g_dialogs = nullptr;
ILevelMap g_plainMap;
ILevelMeta g_plainMeta;
ILevelMap* g_map = nullptr;
ILevelMeta* g_meta = nullptr;
}  // namespace

void ILevelMap::OpenSelectedLevel(int level, bool, const std::string& source) {
    LogManager::Debug(LogTags::MAP, "No map: level {0} opens directly (from {1})", level, source);
    // Set before the scene change, because LevelManager::Awake reads this value to learn which
    // level it plays.
    WMetaData::currentLevel = level;
    SceneManager::LoadLevel(SceneName::GamePlay);
}

engine::Routine ILevelDialogs::ShowGoalBanner(int, std::function<void()> endAction) {
    // Calling an empty std::function throws, hence the test.
    if (endAction) endAction();
    co_return;
}

ILevelCanvas& LevelLinks::Canvas() { return g_canvas ? *g_canvas : g_plainCanvas; }
void LevelLinks::SetCanvas(ILevelCanvas* link) { g_canvas = link; }
ILevelDialogs& LevelLinks::Dialogs() { return g_dialogs ? *g_dialogs : g_plainDialogs; }
void LevelLinks::SetDialogs(ILevelDialogs* link) { g_dialogs = link; }
ILevelMap& LevelLinks::Map() { return g_map ? *g_map : g_plainMap; }
ILevelMeta& LevelLinks::Meta() { return g_meta ? *g_meta : g_plainMeta; }
void LevelLinks::SetMap(ILevelMap* link) { g_map = link; }
void LevelLinks::SetMeta(ILevelMeta* link) { g_meta = link; }
void LevelLinks::ResetStatics() {
    g_canvas = nullptr;
    g_dialogs = nullptr;
    g_map = nullptr;
    g_meta = nullptr;
}

}  // namespace tamrik
