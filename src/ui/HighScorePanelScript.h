// The friends' strips of the pre-level and level-end dialogs: a portrait strip that scrolls
// sideways and a landscape one that scrolls up and down, each under one finger with a fling.
// This game fills them with no friends: arranging them hides the invite cell, and the
// portrait strip stays hidden.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Task.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace tamrik {

class DialogManager;

// The scrolling shared by both strips; `vertical` picks the axis.
class HighScoreStrip : public DialogScript {
public:
    static constexpr float kFlingFactor = 16.5f;  // 3 s x 5.5
    static constexpr float kFlingSeconds = 3.0f;
    static constexpr float kHoldStopsFling = 0.05f;

    engine::Ref<engine::GameObject> FriendsScrollGO;
    engine::Ref<engine::GameObject> InviteCell;
    engine::Ref<engine::GameObject> InviteSeperator;

    void Update() override;
    // Nothing hit at the world point on the "UI" layer, or a hit not tagged "HighScoresScroll".
    static bool IsInvalidHit(engine::Vector2 worldPoint);

    void TouchDown(engine::Vector2 screen);
    void Drag(engine::Vector2 screen);
    void Fling();

    float lowerBound = 0, upperBound = 0;
    float velocity = 0;
    bool cleared = false;
    bool touchBeganOutside = false;
    bool pressed = false;
    bool flinging() const { return m_fling && m_fling->Running(); }

protected:
    explicit HighScoreStrip(bool vertical) : m_vertical(vertical) {}
    float Position() const;
    void SetPosition(float v);
    void StopFling();
    engine::Routine FlingRoutine(float distance);
    engine::Routine HoldCheck(int touchSerial);

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<DialogManager> m_dialogManager;
    engine::Vector2 m_lastTouch;
    bool m_vertical;
    std::optional<Task> m_fling;
    int m_touchSerial = 0;
};

class HighScorePanelScript : public HighScoreStrip {
public:
    HighScorePanelScript() : HighScoreStrip(false) {
        lowerBound = -39.4f;
        upperBound = -8.09f;
    }
    engine::Ref<engine::GameObject> InviteCanvas;

    void ArrangePopup(engine::Camera* camera, DialogManager* dm, std::function<void()> inviteAction);
    // The portrait strip is hidden whatever the argument.
    void SetEnable(bool shown);
    void InviteButtonTapped();
    void ExecuteBeforeDestory() override { cleared = true; }

private:
    std::function<void()> m_inviteAction;
};

class LandscapeHighScorePanelScript : public HighScoreStrip {
public:
    LandscapeHighScorePanelScript() : HighScoreStrip(true) {}
    engine::Ref<engine::GameObject> HighScoresHeader;

    void ArrangePopup(engine::Camera* camera, DialogManager* dm);
    // Shows or hides the strip; the header only for a player connected to the social network;
    // a pending one-shot action runs once when shown.
    void SetEnable(bool shown);
    void ClearFriends() { cleared = true; }

    std::function<void()> pendingAction;
};

}  // namespace tamrik
