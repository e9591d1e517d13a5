/*
 * Keeps a sliding window of map pages around the camera and runs what follows a level. Pages are
 * built from templates into a table by index, listed in route order in the window, and chained
 * stop to stop, so a level is found by walking that chain. CustomAwake has to come first: it
 * stores the camera, builds the window, then places avatar and camera. After that Update shifts
 * the window and shows the pages near the camera, except while LoadMapForLevel has it suspended.
 * RunAfterLevelSequence reads the last played level's data, starts its job queue and then resets
 * that data.
 */
#include "map/MapPageManager.h"

#include <utility>

#include <algorithm>

#include "app/OrientationManager.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "core/pool/GenericObjectPool.h"
#include "data/LevelHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "level/LevelManager.h"
#include "map/MapJobLinks.h"
#include "map/MapJobList.h"
#include "app/ShellLinks.h"
#include "map/MapManager.h"
#include "map/MapPage.h"
#include "map/MapPlayer.h"
#include "map/MapTreasureEventChest.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"
#include "ui/LoginUtils.h"

namespace tamrik {

using namespace engine;

// ---- MapPage ------------------------------------------------------------------------------

int MapPage::StartLevel() const { return RouteStops.empty() || !RouteStops.front() ? 0 : RouteStops.front()->Level; }
// Zero stands for a page without stops or one whose last stop is gone.
int MapPage::EndLevel() const { return RouteStops.empty() || !RouteStops.back() ? 0 : RouteStops.back()->Level; }
RouteStop* MapPage::FirstRouteStop() const { return RouteStops.empty() ? nullptr : RouteStops.front().get(); }
RouteStop* MapPage::LastRouteStop() const { return RouteStops.empty() ? nullptr : RouteStops.back().get(); }

// The id is set first because the picture, the decoration and the failure log all depend on it. A
// page whose template has no PictureFor still counts as having its picture, so
// GetRequiredMapPageId passes over it. The second argument is ignored.
void MapPage::Initialize(int mapId, bool) {
    MapId = mapId;
    IsSpriteSet = true;
    if (PictureFor) SetSprite(PictureFor(mapId));
    if (Decorate) Decorate(mapId);
    for (size_t k = 0; k < RouteStops.size(); ++k) {
        if (!RouteStops[k]) continue;
        // The level comes from the slot number, not from a running count, so an empty slot doesn't
        // shift the levels of the stops after it.
        const int level = MapGeometry::LevelOfStop(mapId, int(k));
        RouteStops[k]->Level = level;
        RouteStops[k]->gameObject()->setName("RouteStop" + std::to_string(level));
        // The page's own stops follow one another; the last one is linked with the next page.
        if (k + 1 < RouteStops.size()) RouteStops[k]->Next = RouteStops[k + 1];
    }
}

// The game object's active state is set on each call, but level stops are spawned or recycled only
// when the shown state changes, so repeated calls cost no pool traffic. A destroyed page returns
// false.
bool MapPage::EnablePage(bool on) {
    if (!alive()) return false;
    gameObject()->SetActive(on);
    if (m_shown == on) return false;
    m_shown = on;
    Template* pool = CurrentMapPageManager ? CurrentMapPageManager->NormalLevelStopPool : nullptr;
    if (on) {
        // Without a manager only level 1 counts as reached. With 45 as the highest reached level,
        // stop 45 is arranged as reached and stop 46 is not.
        const int maxReached = CurrentMapPageManager ? CurrentMapPageManager->MaxReachedCoreLevel : 1;
        for (auto& stop : RouteStops) {
            if (!stop || !pool) continue;
            GameObject* go = GenericObjectPool::Spawn(pool, stop->transform(), Vector3{0, 0, 0});
            if (!go) continue;
            // A pooled object may come from elsewhere, so it takes over the layer of the route
            // stop it now hangs on.
            go->setLayer(stop->gameObject()->layer());
            auto* levelStop = go->GetComponent<MapLevelStop>();
            if (!levelStop) continue;
            const LevelEntity entity = LevelHelper::Instance().GetLevelEntity(stop->Level);
            levelStop->ArrangeForLevel(stop->Level, maxReached >= stop->Level, entity.Stars);
            stop->CurrentMapLevelStop = levelStop;
        }
        // The chest is arranged at each showing, so a page shown after the event's target changed
        // still ends up right.
        ArrangeAdditionalMapObjects();
    } else {
        for (auto& stop : RouteStops) {
            if (!stop || !stop->CurrentMapLevelStop) continue;
            MapLevelStop* levelStop = stop->CurrentMapLevelStop.get();
            // The animation is ended before the object goes back to the pool, so the next user
            // doesn't receive it running.
            levelStop->StopCurrentLevelAnimation();
            GenericObjectPool::Recycle(levelStop->gameObject());
            // Detached from the route stop, so that destroying the page next, as DestroyMap does,
            // doesn't take the pooled object with it.
            levelStop->transform()->SetParent(nullptr, true);
            stop->CurrentMapLevelStop = nullptr;
        }
    }
    return true;
}

// A null sprite or a missing renderer leaves the present picture and the flag as they are and only
// writes a log line.
void MapPage::SetSprite(SpritePtr sprite) {
    if (BackgroundImageRenderer && sprite) {
        BackgroundImageRenderer->setSprite(std::move(sprite));
        IsSpriteSet = true;
        return;
    }
    LogManager::Debug(LogTags::MAP_BUNDLE, "MapPage - Sprite Set Failed - MapId: {0} - Sprite: {1} - BackgroundImageRenderer: {2}",
                      MapId, sprite ? sprite->name() : std::string("null"),
                      BackgroundImageRenderer ? BackgroundImageRenderer->gameObject()->name() : std::string("null"));
}

// Hiding comes first because it returns the level stops to the pool; after the destroy they would
// be lost with the page.
void MapPage::DestroyMap() {
    EnablePage(false);
    Object::Destroy(gameObject());
}

// Can be called repeatedly: a chest on a stop that is no longer the target is destroyed, one
// already on the target stays, and a target of 0 or less clears the page.
void MapPage::ArrangeAdditionalMapObjects() {
    const int target = MapJobLinks::Events().TreasureState().targetLevel;
    for (auto& stop : RouteStops) {
        if (!stop) continue;
        const bool wanted = target > 0 && stop->Level == target;
        if (!wanted && stop->TreasureChest) {
            Object::Destroy(stop->TreasureChest->gameObject());
            stop->TreasureChest = nullptr;
        }
        if (!wanted || stop->TreasureChest || !CurrentMapPageManager || !CurrentMapPageManager->CurrentMapManager) continue;
        Template* chest = CurrentMapPageManager->CurrentMapManager->TreasureChestTemplate;
        if (!chest) continue;
        Vector3 at = stop->transform()->position();
        GameObject* go = Instantiate(*chest, Vector3{at.x, at.y, at.z - 1}, Quaternion::identity(), stop->transform());
        go->transform()->setLocalScale({1, 1, 1});
        if (auto* c = go->GetComponent<MapTreasureEventChest>()) {
            c->Stop = stop.get();
            stop->TreasureChest = c;
        }
    }
}

// ---- MapPageManager -------------------------------------------------------------------------

float MapPageManager::GetTopYPosition() const {
    // The upper limit depends on what has been created so far: the cloud page switches to the
    // higher limit and the league page adds its own height on top.
    float top = m_cloudPage ? MapGeometry::kTopYWithCloud : MapGeometry::kTopY;
    if (LeaguePage) top += MapGeometry::kLeagueExtra;
    return top;
}

// Gives the camera position at which p appears at the given share of the view height, counted from
// the top. With size 5, p.y 20 and ratio 0.9 the camera goes to 24, its view spans 19 to 29, and p
// lies 90 percent of the way down. The limits below can move it away from that share.
Vector3 MapPageManager::GetCameraPositionWithRatio(Vector3 p, float ratio) const {
    const float size = m_camera ? m_camera->orthographicSize() : 5.0f;
    float y = p.y - (0.5f - ratio) * 2.0f * size;
    // Keeps the lower edge of the view at or above -10.24: with size 5 the camera stays at -5.24
    // or higher.
    y = std::max(y, size - 10.24f);
    // Applied last, so the top limit wins if the two limits ever conflict.
    y = std::min(y, GetTopYPosition() - size);
    return {p.x, y, p.z};
}

// A league level has no stop on the route, so after one the camera goes by the highest reached
// core level instead.
int MapPageManager::GetCameraArrangeLevel() {
    if (LevelManager::LastPlayedLevel > 0 && LevelManager::LastPlayedLevelType == LevelProgressType::Default)
        return LevelManager::LastPlayedLevel;
    return LevelHelper::Instance().GetMaxReachedCoreLevel();
}

// Adds the page to the front or the back of the window and links it to its neighbour there. The
// index must adjoin that end, or the route chain would jump over levels. Returns null for an index
// out of range or a missing template.
MapPage* MapPageManager::CreateMapPage(int index, bool front) {
    if (index < 0 || index >= MapGeometry::kPageCount) return nullptr;
    // The cloud and league pages belong to the last page and come with it. DestroyPage takes the
    // league page away again but leaves the cloud page, which is why both are tested before being
    // created.
    if (index == MapGeometry::kPageCount - 1) {
        if (!m_cloudPage)
            if (Template* t = Templates::Find(kCloudTemplate))
                m_cloudPage = Instantiate(*t, Vector3{0, MapGeometry::kCloudPageY, 0}, Quaternion::identity());
        if (!LeaguePage && ShellLinks::Meta().IsInChampionsLeague())
            if (Template* t = Templates::Find(kLeagueTemplate))
                LeaguePage = Instantiate(*t, Vector3{0, MapGeometry::kLeaguePageY, 0}, Quaternion::identity());
        if (LeaguePage) LeaguePage->setName(kLeaguePageName);
    }
    MapPage* page = nullptr;
    // A page can still be in the table when the window list was cleared, so it is reused instead
    // of being built twice.
    auto it = m_table.find(index);
    if (it != m_table.end() && it->second) {
        page = it->second.get();
    } else {
        const int mapId = index + 1;
        // Five templates repeat along the route: ids 1 to 5 use templates 1 to 5, id 6 uses 1
        // again and id 7 uses 2.
        Template* t = Templates::Find(kPageTemplate + std::to_string((mapId - 1) % 5 + 1));
        if (!t) return nullptr;
        GameObject* go = Instantiate(*t);
        page = go->GetComponent<MapPage>();
        if (!page) {
            LogManager::Error(LogTags::MAP, "Map page template {0} has no page", t->name());
            Object::Destroy(go);
            return nullptr;
        }
        go->transform()->setPosition({0, GetPageY(index), 0});
        // A new page stays inactive until EnablePagesAround shows it, since its level stops are
        // spawned only then.
        go->SetActive(false);
        page->CurrentMapPageManager = this;
        page->Initialize(mapId);
        m_table[index] = page;
    }
    if (m_created.empty()) {
        m_created.push_back(page);
    } else if (front) {
        // Links run only forward, so for a front page it is the new page's last stop that must
        // point at the old front's first stop.
        if (page->LastRouteStop()) page->LastRouteStop()->Next = m_created.front()->FirstRouteStop();
        m_created.insert(m_created.begin(), page);
    } else {
        if (m_created.back()->LastRouteStop()) m_created.back()->LastRouteStop()->Next = page->FirstRouteStop();
        m_created.push_back(page);
    }
    return page;
}

// Returns straight after the erase, because the iterator is no longer valid then.
void MapPageManager::RemoveFromTable(MapPage* page) {
    for (auto it = m_table.begin(); it != m_table.end(); ++it)
        if (it->second.get() == page) {
            m_table.erase(it);
            return;
        }
}

// Takes the page out of the shown list and the table before destroying it, so neither keeps a dead
// pointer. The window list is not touched here: callers take the page out of it first.
void MapPageManager::DestroyPage(MapPage* page) {
    if (!page) return;
    if (page->MapId == MapGeometry::kPageCount && LeaguePage) {
        Object::Destroy(LeaguePage);
        LeaguePage = nullptr;
    }
    m_enabled.erase(std::remove(m_enabled.begin(), m_enabled.end(), page), m_enabled.end());
    RemoveFromTable(page);
    page->DestroyMap();
}

// Only the window list is cleared, not the table, so pages that exist already are taken over.
// Ascending order lets each new page be linked behind the one before.
void MapPageManager::CreatePagesAround(int centre) {
    m_created.clear();
    const MapGeometry::Window w = MapGeometry::WindowAround(centre);
    for (int i = w.first; i <= w.last; ++i) CreateMapPage(i, false);
}

// Moves the window one page towards the start of the route. A full window gives up its last page
// first; a shorter one just grows. True means there was a window to work on, not that a page was
// added, so callers need their own end condition.
bool MapPageManager::ShiftPagesDown() {
    if (m_created.empty()) return false;
    if (int(m_created.size()) > MapGeometry::MAP_LIST_COUNT - 1) {
        MapPage* last = m_created.back();
        m_created.pop_back();
        DestroyPage(last);
        // The new last stop still points into the destroyed page; cutting the link keeps walks
        // along the chain inside the window.
        if (!m_created.empty() && m_created.back()->LastRouteStop()) m_created.back()->LastRouteStop()->Next = nullptr;
    }
    if (!m_created.empty() && m_created.front()->Index() > 0) CreateMapPage(m_created.front()->Index() - 1, true);
    return true;
}

// The mirror of ShiftPagesDown. No link needs cutting, since nothing in the window points back at
// the dropped first page.
bool MapPageManager::ShiftPagesUp() {
    if (m_created.empty()) return false;
    if (int(m_created.size()) > MapGeometry::MAP_LIST_COUNT - 1) {
        MapPage* first = m_created.front();
        m_created.erase(m_created.begin());
        DestroyPage(first);
    }
    if (!m_created.empty() && m_created.back()->MapId <= MapGeometry::kPageCount - 1)
        CreateMapPage(m_created.back()->Index() + 1, false);
    return true;
}

// Shifts until the page sits in its wanted slot: slot 0 for id 1, slot 1 for id 2, slot 2 from id
// 3 on, and slots 3 and 4 for the last two ids, beyond which there are no pages to fill the
// window.
bool MapPageManager::ShiftPagesTo(MapPage* page) {
    if (!page) return false;
    size_t wanted = size_t(std::min(page->MapId - 1, 2));
    if (page->MapId == MapGeometry::kPageCount - 1) wanted = 3;
    if (page->MapId == MapGeometry::kPageCount) wanted = 4;
    bool shifted = false;
    // Bounded: the window never needs more shifts than it has pages to pass.
    for (int guard = 0; guard < MapGeometry::kPageCount; ++guard) {
        if (wanted >= m_created.size() || m_created[wanted] == page) break;
        // With a window of indexes 4 to 8, index 8 is wanted in slot 2, which holds 6, so the
        // window moves up twice to 6 to 10.
        bool moved = page->Index() < m_created[wanted]->Index() ? ShiftPagesDown() : ShiftPagesUp();
        if (!moved) break;
        shifted = true;
    }
    // The avatar is placed again even without a shift; if its level is outside the window it goes
    // to the nearest end.
    placePlayerOnMap(LevelHelper::Instance().GetMaxReachedCoreLevel());
    return shifted;
}

// Shifts as soon as the camera enters the first or last page of the window, unless the route ends
// there. For a last page at y 100 with a half height of 10 that is from y 90 on.
bool MapPageManager::CheckPageEdges() {
    if (!m_camera || m_created.empty()) return false;
    const float y = m_camera->transform()->position().y;
    MapPage* last = m_created.back();
    MapPage* first = m_created.front();
    if (last->MapId != MapGeometry::kPageCount &&
        y >= last->transform()->position().y - MapGeometry::HalfHeight(last->MapId))
        return ShiftPagesTo(last);
    if (first->MapId != 1 && y < first->transform()->position().y + MapGeometry::HalfHeight(first->MapId))
        return ShiftPagesTo(first);
    return false;
}

// Shows the pages from index up to MAP_ENABLED_COUNT places on and hides the others. The result is
// true only when a page was hidden; pages newly shown don't count.
bool MapPageManager::EnablePagesAround(int index) {
    m_flags.fill(false);
    bool changed = false;
    // Runs backwards so that an erase doesn't move entries still to be visited.
    for (int k = int(m_enabled.size()) - 1; k >= 0; --k) {
        MapPage* page = m_enabled[size_t(k)];
        const int offset = page->Index() - index;
        if (offset < 0 || offset >= MapGeometry::MAP_ENABLED_COUNT) {
            page->EnablePage(false);
            m_enabled.erase(m_enabled.begin() + k);
            changed = true;
        } else {
            m_flags[size_t(offset)] = true;
        }
    }
    for (int k = 0; k < MapGeometry::MAP_ENABLED_COUNT; ++k) {
        if (m_flags[size_t(k)]) continue;
        // Indexes past the end of the route, or not built yet, are simply not in the table and are
        // skipped.
        auto it = m_table.find(index + k);
        if (it == m_table.end() || !it->second) continue;
        it->second->EnablePage(true);
        m_enabled.push_back(it->second.get());
    }
    // With 10 pages the cloud and league pages are active from index 7 on.
    const bool top = index >= MapGeometry::kPageCount - 3;
    if (m_cloudPage) m_cloudPage->SetActive(top);
    if (LeaguePage) LeaguePage->SetActive(top);
    return changed;
}

void MapPageManager::Update() {
    // Stands before the early return, so a finished queue is released even while automatic
    // updating is off.
    if (m_dropQueue) {
        m_dropQueue = false;
        m_queue.reset();
    }
    if (!m_autoUpdate || !m_camera) return;
    // The window is shifted before pages are shown, so the pages the camera is moving towards
    // exist by then.
    CheckPageEdges();
    if (EnablePagesAround(GetMapIndexFromPosition(m_camera->transform()->position().y)))
        placePlayerOnMap(LevelHelper::Instance().GetMaxReachedCoreLevel());
}

// Works towards having the camera's page in the middle of the window. A downward shift moves that
// page one slot later, where the next turn of the loop finds it again, so one call can shift
// several times. The list's size is read anew on each turn for that reason.
void MapPageManager::SyncCenterPageWithCameraPosition() {
    if (!m_camera) return;
    const int c = GetMapIndexFromPosition(m_camera->transform()->position().y);
    for (size_t k = 0; k < m_created.size(); ++k) {
        if (m_created[k]->MapId != c + 1) continue;
        if (k <= 2) {
            if (m_created.front()->Index() >= 1) ShiftPagesDown();
        } else if (k + 3 >= m_created.size()) {
            if (m_created.back()->Index() <= MapGeometry::kPageCount - 2) ShiftPagesUp();
        }
    }
    if (EnablePagesAround(c)) placePlayerOnMap(LevelHelper::Instance().GetMaxReachedCoreLevel());
}

// A positive level aims at its stop; 0 or less aims at the league page for a league player,
// otherwise at the avatar. The avatar must therefore be placed before a call with 0.
void MapPageManager::AdjustCameraPositionToPlayer(int level) {
    if (!m_camera) return;
    Transform* cam = m_camera->transform();
    Vector3 p = cam->position();
    float y = p.y;
    float ratio = MapGeometry::AVATAR_CAM_POS_PERCENT;
    if (level <= 0) {
        if (LeaguePage && ShellLinks::Meta().IsInChampionsLeague()) {
            y = LeaguePage->transform()->position().y;
            // The league page's centre sits 90 percent down the view in portrait and 80 percent in
            // landscape.
            ratio = CurrentMapManager && !CurrentMapManager->IsPortrait() ? 0.8f : 0.9f;
        } else if (CurrentMapPlayer) {
            y = CurrentMapPlayer->transform()->position().y;
        }
    } else if (RouteStop* stop = GetLevelStopForLevel(level)) {
        y = stop->transform()->position().y;
    }
    cam->setPosition(GetCameraPositionWithRatio({p.x, y, p.z}, ratio));
}

// A league player's avatar goes to the league page whatever the level, provided that page exists.
void MapPageManager::placePlayerOnMap(int level) {
    if (!CurrentMapPlayer) return;
    if (ShellLinks::Meta().IsInChampionsLeague() && LeaguePage) {
        CurrentMapPlayer->MoveToLeagueInstanty(LeaguePage.get());
        return;
    }
    // After a first win the avatar waits on the level just won: with 45 won and 46 now reached, it
    // stands on 45. Once the last played data is reset, the same call puts it on 46.
    const int at = LevelManager::LastPlayedLevelWonFirstTime ? level - 1 : level;
    // Only a steady avatar is moved, so placing it during a page shift doesn't break off a walk.
    if (RouteStop* stop = GetClosestRouteStopForLevel(at))
        if (CurrentMapPlayer->State() == PlayerAvatarState::Steady) CurrentMapPlayer->MoveToStopInstantly(stop);
}

// Follows the links across pages, so it finds only levels inside the current window and relies on
// the last link being null.
RouteStop* MapPageManager::GetLevelStopForLevel(int level) const {
    if (m_created.empty()) return nullptr;
    for (RouteStop* s = m_created.front()->FirstRouteStop(); s; s = s->Next.get())
        if (s->Level == level) return s;
    return nullptr;
}

// Falls back to the nearer end of the window: with stops 41 to 140, level 200 gives 140 and level
// 10 gives 41. A level within that span whose stop is missing gives null.
RouteStop* MapPageManager::GetClosestRouteStopForLevel(int level) const {
    if (m_created.empty()) return nullptr;
    RouteStop* lowest = nullptr;
    RouteStop* highest = nullptr;
    for (RouteStop* s = m_created.front()->FirstRouteStop(); s; s = s->Next.get()) {
        if (s->Level == level) return s;
        if (!lowest || s->Level < lowest->Level) lowest = s;
        if (!highest || s->Level > highest->Level) highest = s;
    }
    if (highest && highest->Level < level) return highest;
    if (lowest && lowest->Level > level) return lowest;
    return nullptr;
}

// The order matters: showing pages reads the highest reached level, placing the avatar needs the
// window's stops, and the pages to show follow from the camera's final position.
void MapPageManager::CustomAwake(Camera* camera) {
    m_camera = camera;
    MaxReachedCoreLevel = LevelHelper::Instance().GetMaxReachedCoreLevel();
    int a = GetCameraArrangeLevel();
    CreatePagesAround(MapGeometry::CentreIndexForLevel(a));
    placePlayerOnMap(MaxReachedCoreLevel);
    // Level 0 makes the camera aim at the league page, for a player coming from a league level or
    // with no level played.
    if (ShellLinks::Meta().IsInChampionsLeague() && LeaguePage &&
        (LevelManager::LastPlayedLevelType == LevelProgressType::League || LevelManager::LastPlayedLevel == 0))
        a = 0;
    AdjustCameraPositionToPlayer(a);
    EnablePagesAround(GetMapIndexFromPosition(m_camera->transform()->position().y));
}

// Rebuilds the window around a level over several frames. Updating is off meanwhile, because
// Update would otherwise shift the half-built window towards the old camera position.
Routine MapPageManager::LoadMapForLevel(int level) {
    m_autoUpdate = false;
    const MapGeometry::Window wanted = MapGeometry::WindowAround(MapGeometry::CentreIndexForLevel(level));
    const int c = m_camera ? GetMapIndexFromPosition(m_camera->transform()->position().y) : 0;
    std::vector<MapPage*> aside;
    for (int k = int(m_created.size()) - 1; k >= 0; --k) {
        MapPage* page = m_created[size_t(k)];
        if (page->Index() >= wanted.first && page->Index() <= wanted.last) continue;
        m_created.erase(m_created.begin() + k);
        // Pages next to the camera may still be in view, so they are set aside until it has moved:
        // at index 7 that means 6, 7 and 8. The rest go at once.
        if (page->Index() < c - 1 || page->Index() > c + 1) DestroyPage(page);
        else aside.push_back(page);
    }
    if (CurrentMapManager) CurrentMapManager->CancelAllTouches();
    // With fewer than two pages kept, most of the window must be built anew, so the loading screen
    // covers the work.
    const bool overlay = m_created.size() < 2;
    SceneLoading* loading = overlay ? &SceneManager::FindLoadingSceneScript() : nullptr;
    if (loading) co_yield WaitFor(loading->ShowStaticLoading());
    // Route links of the kept pages point past the old window's ends; the new window relinks.
    for (MapPage* p : m_created)
        if (p->LastRouteStop()) p->LastRouteStop()->Next = nullptr;
    CreatePagesAround(MapGeometry::CentreIndexForLevel(level));
    if (!overlay) co_yield WaitNextFrame();
    const int maxReached = LevelHelper::Instance().GetMaxReachedCoreLevel();
    placePlayerOnMap(maxReached);
    RouteStop* stop = GetLevelStopForLevel(level);
    // Another level than the highest reached is put at the centre of the view; otherwise the
    // camera aims at the avatar just placed.
    if (level != maxReached && stop && m_camera) {
        Vector3 p = m_camera->transform()->position();
        m_camera->transform()->setPosition({p.x, stop->transform()->position().y, p.z});
    } else {
        AdjustCameraPositionToPlayer(0);
    }
    // Done by hand because Update is still off; the new pages are shown before the old ones are
    // destroyed.
    if (m_camera) EnablePagesAround(GetMapIndexFromPosition(m_camera->transform()->position().y));
    for (MapPage* p : aside)
        if (std::find(m_created.begin(), m_created.end(), p) == m_created.end()) DestroyPage(p);
    m_autoUpdate = true;
    if (CurrentMapManager) CurrentMapManager->EnableAllTouches();
    if (loading) {
        if (CurrentMapManager) CurrentMapManager->EnableAllTouches();
        co_yield WaitFor(loading->HideStaticLoading(10));
    }
}

// Leaves automatic updating off, so Update does no page work until LoadMapForLevel has finished a
// new window.
void MapPageManager::RemoveMapPages() {
    m_autoUpdate = false;
    while (!m_created.empty()) {
        MapPage* page = m_created.back();
        m_created.pop_back();
        DestroyPage(page);
    }
    // Takes the pages that are outside the window. DestroyMap is called directly because
    // DestroyPage would erase from the table during this loop.
    for (auto& [index, page] : m_table)
        if (page) page->DestroyMap();
    m_table.clear();
    m_enabled.clear();
}

// Page ids start at 1, so 0 can mean that no shown page lacks its picture.
int MapPageManager::GetRequiredMapPageId() {
    for (MapPage* p : m_enabled)
        if (!p->IsSpriteSet) return p->MapId;
    return 0;
}

// Looks at the whole table, so hidden pages count as in use too.
bool MapPageManager::IsMapsInUse(const std::vector<int>& ids) const {
    for (const auto& [index, page] : m_table)
        if (page && std::find(ids.begin(), ids.end(), page->MapId) != ids.end()) return true;
    return false;
}

bool MapPageManager::DoesCurrentJobQueueContains(const BasicJob& job) const {
    return m_queue && m_queue->ContainsJob(job);
}

// Takes one of three paths: the wheel tutorial, the job queue of a won level, or the remaining
// case of a lost level or no level at all.
void MapPageManager::RunAfterLevelSequence() {
    // A social-network connect or disconnect that loaded this map tells how it ended; after a
    // level the level's own sequence runs instead.
    const FacebookDialogRequest socialEnd = std::exchange(LoginUtils::LatestEvent, FacebookDialogRequest::None);
    if (LevelManager::LastPlayedLevel == 0) {
        if (socialEnd == FacebookDialogRequest::LoginInOk) ShowFacebookConnectedDialog = true;
        else if (socialEnd == FacebookDialogRequest::LogOutOk) ShowFacebookDisconnectedDialog = true;
    }
    MapAfterLevel plan = MapJobList::AfterLevel(LevelManager::LastPlayedLevel, LevelManager::LastPlayedLevelWon,
                                                LevelManager::LastPlayedLevelWonFirstTime);
    const int maxReached = LevelHelper::Instance().GetMaxReachedCoreLevel();
    // Refreshed before the avatar is placed, so pages shown from now on mark a newly reached level
    // as reached.
    MaxReachedCoreLevel = maxReached;
    // The callbacks can run after this object is destroyed, so they hold a checked reference
    // instead of the bare pointer.
    Ref<MapPageManager> self = this;
    DialogManager* dialogs = CurrentMapManager && CurrentMapManager->CurrentDialogManager
                                 ? CurrentMapManager->CurrentDialogManager.get()
                                 : DialogManager::Instance();
    Ref<DialogManager> dialogRef = dialogs;
    MapJobArgs args{LevelManager::LastPlayedLevelType, LevelManager::LastPlayedLevel, LevelManager::LastPlayedLevelStarsWon,
                    this};
    args.dialogs = dialogs;
    if (MapJobLinks::Events().FortuneWheelTutorialDue()) {
        // The wheel's tutorial takes the return from the level; no jobs run.
        MapJobLinks::Panels().ShowFortuneWheelTutorial();
        placePlayerOnMap(maxReached);
        MapJobLinks::Events().StarChestDontShowAnim();
    } else if (plan.won) {
        // Orientation, touches and the dialog queue are held while the jobs run; the queue's
        // completion callback releases all three.
        OrientationManager::DisableOrientationChange(CurrentMapManager ? CurrentMapManager->MapCamera() : nullptr);
        if (CurrentMapManager) CurrentMapManager->HardCancelTouch();
        if (dialogs) dialogs->DeactivateDialogQueue();
        LogManager::Debug(LogTags::DIALOG, "MapPageManager dialog queue started.");
        m_queue = std::make_shared<JobQueue>([self, dialogRef] {
            if (!self) return;
            if (self->CurrentMapManager) self->CurrentMapManager->HardEnableTouch();
            OrientationManager::EnableOrientationChange();
            if (dialogRef) dialogRef->ActivateDialogQueue();
            // The queue is dropped at the next frame, outside its own call.
            self->m_dropQueue = true;
            LogManager::Debug(LogTags::DIALOG, "MapPageManager dialog queue completed.");
        });
        for (MapJobKind kind : plan.jobs)
            if (auto job = MapJobList::Make(kind, args)) m_queue->Queue(job);
        // The avatar is placed before the queue starts, so the jobs find it on its stop.
        placePlayerOnMap(maxReached);
        m_queue->Start();
    } else {
        MapJobLinks::Events().ResetStarChestAnimation();
        placePlayerOnMap(maxReached);
        if (LevelManager::LastPlayedLevel == 0) {
            std::optional<FacebookDialogJobType> type;
            // Each request is cleared as it is taken, so its dialog comes once; if both are set,
            // the connected one goes first.
            if (ShowFacebookConnectedDialog) {
                ShowFacebookConnectedDialog = false;
                type = FacebookDialogJobType::Connected;
            } else if (ShowFacebookDisconnectedDialog) {
                ShowFacebookDisconnectedDialog = false;
                type = FacebookDialogJobType::Disconnected;
            }
            // The type and the dialog reference are passed as arguments because a coroutine keeps
            // its parameters in its own frame, while captures would end with the temporary lambda.
            if (type)
                m_facebookTask.emplace(
                    [](FacebookDialogJobType type, Ref<DialogManager> dialogs) -> Routine {
                        co_yield WaitSeconds(0.3f);
                        DialogManager::EnqueueDialogIfMapScene(
                            MapJobList::MakeFacebookDialogJob(type, "", nullptr, nullptr, dialogs.get()));
                    }(*type, dialogRef));
        } else if (plan.lost && !plan.jobs.empty()) {
            // After a loss only the dialog queue is held back; touches and orientation stay as
            // they are.
            if (dialogs) dialogs->DeactivateDialogQueue();
            m_queue = std::make_shared<JobQueue>([self, dialogRef] {
                if (dialogRef) dialogRef->ActivateDialogQueue();
                if (self) self->m_dropQueue = true;
            });
            for (MapJobKind kind : plan.jobs)
                if (auto job = MapJobList::Make(kind, args)) m_queue->Queue(job);
            m_queue->Start();
        }
    }
    // Must come last: the plan, the job arguments and the avatar's place above all read this data.
    LevelManager::ResetLastPlayedData();
}

// Drops the references and the queue without destroying the pages; RemoveMapPages is the call that
// does that.
void MapPageManager::OnDestroy() {
    m_created.clear();
    m_enabled.clear();
    m_table.clear();
    m_queue.reset();
}

}  // namespace tamrik
