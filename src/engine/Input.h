// Touches, mouse and keys, sampled once at the start of each frame and constant for the whole
// frame. The mouse is touch 0. Screen positions are logical pixels, origin bottom-left, y up.
// Events come from the window back end or from a test script.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Menu = 319,
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
};

class Input {
public:
    // Polling API (this frame's state).
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool mousePresent() { return true; }
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool v);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // UTF-8 text typed this frame.
    static const std::string& inputString();

    // Feeding: events are queued and applied at the next frame start. One press or release of
    // a button is applied per frame, so a press and a release queued together are seen in two
    // consecutive frames.
    static void QueuePointerDown(Vector2 screen, int button = 0);
    static void QueuePointerUp(Vector2 screen, int button = 0);
    static void QueuePointerMove(Vector2 screen);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& utf8);
    // A scripted tap: press now, release a frame later.
    static void QueueTap(Vector2 screen) {
        QueuePointerDown(screen);
        QueuePointerUp(screen);
    }

    // Engine use.
    static void BeginFrame(float frameDeltaSeconds);
    static void Reset();
};

}  // namespace engine
