// Turns a press or a release on the map into a user action: a level stop pressed or released,
// the treasure chest, the avatar, or an empty spot. Touches on the interface (dialogs, panels)
// count as an empty spot and never reach the map's objects.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Collider2D;
class Object;
}  // namespace engine

namespace tamrik {

class MapManager;
class MapLevelStop;
class MapPlayer;

enum class UserActionType {
    None = 0,
    BlockHit = 1,
    BlockOver = 2,
    BoosterHit = 3,
    BoosterDragged = 4,
    BoosterDropped = 5,
    EpisodeLock = 6,
    Empty = 7,
    OutOfSettingsTouched = 8,
    MapTreasureEventChestHit = 9,
    MapTreasureEventChestOver = 10,
    MapUserAvatarHit = 11,
};

struct UserAction {
    MapLevelStop* Stop = nullptr;   // BlockHit, BlockOver
    MapPlayer* Avatar = nullptr;    // MapUserAvatarHit
    bool Released = false;          // OutOfSettingsTouched
    UserActionType Type = UserActionType::None;
    static UserAction NoUserAction() { return {}; }
    static UserAction EmptyUserAction() { return {nullptr, nullptr, false, UserActionType::Empty}; }
};

class MapTouchHelper {
public:
    explicit MapTouchHelper(MapManager* manager) : m_manager(manager) {}
    UserAction GetAction() const;
    // The pointer's screen point hits an interface collider, seen through the interface camera.
    bool IsDialogHit(engine::Vector3 screen) const;
    engine::Collider2D* GetDialogHit(engine::Vector3 screen) const;

private:
    UserAction Classify(engine::Vector3 screen, bool release) const;
    MapManager* m_manager;
};

// Run by the map manager at the start of its frame step (see MapManager).
class MapTouchManager : public engine::Component {
public:
    // Tests false once the map manager is gone (a scene change, a test that removes it).
    engine::Ref<MapManager> CurrentMapManager;

    void EnableLevelSelection();
    void DisableLevelSelection();
    bool selectionDisabled() const { return m_disabled; }
    int pressedLevel() const { return m_pressedLevel; }
    // Classifies this frame's press or release and hands it to the map manager.
    void Step();

private:
    bool m_disabled = false;
    int m_pressedLevel = -1;
    bool m_pressOnInterface = false;
};

}  // namespace tamrik
