// The map's pages: a window of at most five consecutive pages around the camera, of which the
// camera's page and the one above show their level stops; the window shifts as the camera
// moves. It places the avatar and the camera, finds stops along the chained route, and, on a
// return from a level, runs the after-level job list.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/SceneLoading.h"
#include "core/Task.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "map/MapGeometry.h"

namespace engine {
class Camera;
class GameObject;
class Template;
}  // namespace engine

namespace tamrik {

class BasicJob;
class JobQueue;
class MapManager;
class MapPage;
class MapPlayer;
class RouteStop;
class MapLevelStop;

class MapPageManager : public engine::Component, public IMapPageLoader {
public:
    static constexpr const char* kPageTemplate = "MapPages/MapPage";
    static constexpr const char* kCloudTemplate = "MapPages/CloudPageNew";
    static constexpr const char* kLeagueTemplate = "MapPages/LeaguePage";
    // The league page's object name: the league finds the shown page by it.
    static constexpr const char* kLeaguePageName = "ChampionsLeaguePage";

    // Set in the scene.
    // Tests false once the map manager is gone (a scene change, a test that removes it).
    engine::Ref<MapManager> CurrentMapManager;
    engine::Ref<MapPlayer> CurrentMapPlayer;
    engine::Template* NormalLevelStopPool = nullptr;

    int MaxReachedCoreLevel = 1;
    engine::Ref<engine::GameObject> LeaguePage;
    static inline bool ShowFacebookConnectedDialog = false;
    static inline bool ShowFacebookDisconnectedDialog = false;
    static void ResetStatics() { ShowFacebookConnectedDialog = ShowFacebookDisconnectedDialog = false; }

    // Geometry.
    static float GetPageY(int index) { return MapGeometry::GetPageY(index); }
    static int GetMapIndexFromPosition(float y) { return MapGeometry::GetMapIndexFromPosition(y); }
    float GetTopYPosition() const;
    static float GetBottomYPosition() { return MapGeometry::kBottomY; }
    static float GetTopMapPosition() { return MapGeometry::kTopY; }
    engine::Vector3 GetCameraPositionWithRatio(engine::Vector3 p, float ratio) const;
    static int GetCameraArrangeLevel();

    // Builds the map around the level to show (the map manager calls it at scene start).
    void CustomAwake(engine::Camera* camera);
    void placePlayerOnMap(int level);
    void AdjustCameraPositionToPlayer(int level);

    RouteStop* GetLevelStopForLevel(int level) const;
    RouteStop* GetClosestRouteStopForLevel(int level) const;

    void CreatePagesAround(int centre);
    bool ShiftPagesDown();
    bool ShiftPagesUp();
    bool ShiftPagesTo(MapPage* page);
    bool CheckPageEdges();
    bool EnablePagesAround(int index);
    void SyncCenterPageWithCameraPosition();
    engine::Routine LoadMapForLevel(int level);
    bool autoUpdate() const { return m_autoUpdate; }

    // What the pages hold now, for the map manager, tools and tests.
    const std::vector<MapPage*>& createdPages() const { return m_created; }
    const std::vector<MapPage*>& enabledPages() const { return m_enabled; }
    engine::GameObject* cloudPage() const { return m_cloudPage.get(); }

    // The after-level sequence (started by the map scene after the map manager's set-up).
    void RunAfterLevelSequence();
    bool DoesCurrentJobQueueContains(const BasicJob& job) const;
    JobQueue* afterLevelQueue() const { return m_queue.get(); }
    void SetButtonsInteractable(bool) {}

    // IMapPageLoader: the pages carry their pictures, so none is ever awaited.
    void RemoveMapPages() override;
    bool IsRequiredMapPageSpritesLoaded() override { return true; }
    int GetRequiredMapPageId() override;
    bool IsSpriteSettedForMapId(int) const { return true; }
    bool IsMapsInUse(const std::vector<int>& ids) const;

    // The return from a level decides what the map shows first.
    void Start() override { RunAfterLevelSequence(); }
    void Update() override;
    void OnDestroy() override;

private:
    MapPage* CreateMapPage(int index, bool front);
    void DestroyPage(MapPage* page);
    void RemoveFromTable(MapPage* page);
    engine::Camera* camera() const { return m_camera.get(); }

    engine::Ref<engine::Camera> m_camera;
    std::vector<MapPage*> m_created;
    std::map<int, engine::Ref<MapPage>> m_table;
    std::vector<MapPage*> m_enabled;
    std::array<bool, MapGeometry::MAP_ENABLED_COUNT> m_flags{};
    engine::Ref<engine::GameObject> m_cloudPage;
    bool m_autoUpdate = true;
    std::shared_ptr<JobQueue> m_queue;
    bool m_dropQueue = false;
    // Shows how a social-network connect ended, a moment after the map opened.
    std::optional<Task> m_facebookTask;
};

TAMRIK_RESET_STATICS(MapPageManager);

}  // namespace tamrik
