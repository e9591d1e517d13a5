/*
 * Reads the pointer once per Step and turns it into one UserAction, which Step hands to the map
 * manager or the avatar. MapTouchHelper keeps no state between frames: it asks the interface first
 * and the map's colliders second. MapTouchManager remembers what a press began on, so that a
 * release can be judged against it: the pressed level, and whether the press belonged to the
 * interface.
 */
#include "map/MapTouch.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPlayer.h"

namespace tamrik {

using namespace engine;

// The ray has no direction, so it tests the single point under the pointer. Without an interface
// camera there is no hit.
Collider2D* MapTouchHelper::GetDialogHit(Vector3 screen) const {
    if (!m_manager || !m_manager->UiCamera) return nullptr;
    const Vector3 w = m_manager->UiCamera->ScreenToWorldPoint(screen);
    return Physics2D::Raycast({w.x, w.y}, {0, 0}, 60.0f, LayerMask::GetMask("UI")).collider;
}

// A press on a dialog's collider, or on any interface widget that takes events (a page over
// the map, the map's own buttons), belongs to the interface: the map neither scrolls nor opens
// a stop for it.
bool MapTouchHelper::IsDialogHit(Vector3 screen) const {
    return GetDialogHit(screen) != nullptr || !ui::EventSystem::RaycastAll({screen.x, screen.y}).empty();
}

// No action and an empty action differ: the first means that nothing was pressed or released this
// frame, the second that a press or release met nothing of use on the map. Step reacts only to the
// second.
UserAction MapTouchHelper::GetAction() const {
    if (Input::touchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) return Classify({t.position.x, t.position.y, 0}, false);
        if (t.phase == TouchPhase::Ended) return Classify({t.position.x, t.position.y, 0}, true);
        return UserAction::NoUserAction();
    }
    if (Input::GetMouseButtonDown(0)) return Classify(Input::mousePosition(), false);
    if (Input::GetMouseButtonUp(0)) return Classify(Input::mousePosition(), true);
    return UserAction::NoUserAction();
}

UserAction MapTouchHelper::Classify(Vector3 screen, bool release) const {
    if (IsDialogHit(screen)) return UserAction::EmptyUserAction();
    Camera* mapCamera = m_manager ? m_manager->MapCamera() : Camera::main();
    if (!mapCamera) return UserAction::EmptyUserAction();
    const Vector3 w = mapCamera->ScreenToWorldPoint(screen);
    RaycastHit2D hit = Physics2D::Raycast({w.x, w.y}, {0, 0}, 20.0f, LayerMask::GetMask("Blocks"));
    if (!hit) return UserAction::EmptyUserAction();
    GameObject* go = hit.collider->gameObject();
    const std::string& tag = go->tag();
    UserAction a;
    if (tag == "MiddleGlass") {
        a.Released = release;
        a.Type = UserActionType::OutOfSettingsTouched;
    } else if (tag == MapLevelStop::kTag) {
        a.Stop = go->GetComponentInParent<MapLevelStop>();
        // A tagged collider without a stop above it counts as an empty spot, so BlockHit and
        // BlockOver leave here with Stop set.
        if (!a.Stop) return UserAction::EmptyUserAction();
        a.Type = release ? UserActionType::BlockHit : UserActionType::BlockOver;
    } else if (tag == "MapTreasureEventChest") {
        a.Type = release ? UserActionType::MapTreasureEventChestHit : UserActionType::MapTreasureEventChestOver;
    } else if (tag == MapPlayer::kTag) {
        // The avatar answers to the release alone; a press on it counts as an empty spot.
        if (!release) return UserAction::EmptyUserAction();
        a.Avatar = go->GetComponentInParent<MapPlayer>();
        a.Type = UserActionType::MapUserAvatarHit;
    } else {
        return UserAction::EmptyUserAction();
    }
    return a;
}

void MapTouchManager::EnableLevelSelection() {
    // While the map manager reports its touches cancelled, this changes nothing: scrolling and
    // selection stay as they were.
    if (CurrentMapManager && CurrentMapManager->IsTouchesCancelled()) return;
    if (CurrentMapManager) CurrentMapManager->Scrollable = true;
    m_disabled = false;
}

void MapTouchManager::DisableLevelSelection() {
    if (CurrentMapManager) CurrentMapManager->Scrollable = false;
    m_disabled = true;
}

void MapTouchManager::Step() {
    if (!CurrentMapManager) return;
    MapTouchHelper helper(CurrentMapManager.get());
    UserAction action = helper.GetAction();
    // A press that began on the interface is the interface's to the end: its release opens
    // nothing on the map, even where the button it pressed has gone by then (a page's Claim,
    // a dialog's Close), leaving the map bare under the finger.
    bool press = false, release = false;
    Vector3 at;
    // The same choice between touch and mouse as in GetAction, so the point tested here is the one
    // the action was made from.
    if (Input::touchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        press = t.phase == TouchPhase::Began;
        release = t.phase == TouchPhase::Ended;
        at = {t.position.x, t.position.y, 0};
    } else {
        press = Input::GetMouseButtonDown(0);
        release = Input::GetMouseButtonUp(0);
        at = Input::mousePosition();
    }
    if (press) m_pressOnInterface = helper.IsDialogHit(at);
    // The exchange reads and clears the mark in one go, and only on a release, so it lasts through
    // the frames in between and is used up by one release.
    if (release && std::exchange(m_pressOnInterface, false)) action = UserAction::EmptyUserAction();
    // Comes after the bookkeeping above on purpose of order: a press on the interface is
    // remembered even while selection is off, so its release still opens nothing if selection came
    // back in between.
    if (m_disabled) return;
    switch (action.Type) {
        case UserActionType::BlockHit:
            // A stop opens only if press and release meet on the same level: pressed on 12 and
            // released on 12 opens it, released on 13 counts as an empty touch. -1 means that no
            // stop is pressed.
            if (action.Stop && action.Stop->LevelNo == m_pressedLevel) CurrentMapManager->UserTouchedLevel(action.Stop);
            else CurrentMapManager->UserTouchedEmpty();
            m_pressedLevel = -1;
            break;
        case UserActionType::BlockOver:
            m_pressedLevel = action.Stop ? action.Stop->LevelNo : -1;
            break;
        case UserActionType::Empty:
            // A tap on a bare spot arrives here twice, at its press and at its release, so
            // UserTouchedEmpty must bear repeated calls.
            CurrentMapManager->UserTouchedEmpty();
            m_pressedLevel = -1;
            break;
        case UserActionType::MapTreasureEventChestHit:
            CurrentMapManager->UserTouchedTreasureEventChest();
            break;
        case UserActionType::MapUserAvatarHit:
            if (action.Avatar) action.Avatar->OnTouchedToPlayer();
            break;
        // Frames without a press or release end here and leave m_pressedLevel alone, so a pressed
        // stop is remembered until the finger lifts.
        default:
            break;
    }
}

}  // namespace tamrik
