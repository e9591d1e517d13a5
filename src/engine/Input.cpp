/*
 * Turns queued pointer, key and text events into one fixed state per frame. The Queue calls only
 * append; BeginFrame clears last frame's edges, applies events in order and then derives touch 0
 * from the left button. The polling calls read that shared state, so their answers change only
 * when BeginFrame, Reset or the multi-touch setter runs.
 */
#include "engine/Input.h"

#include <deque>
#include <set>

namespace engine {

namespace {
struct RawEvent {
    enum Kind { Down, Up, Move, Key, Text } kind = Move;
    Vector2 pos;
    int button = 0;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
    std::string text;
};

struct InputState {
    std::deque<RawEvent> queue;
    // Sampled state of this frame.
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    Vector2 mouse{0, 0};
    Vector2 lastTouchPos{0, 0};
    bool touchActive = false;  // touch 0 listed this frame
    std::vector<Touch> touches;
    std::set<int> keysHeld, keysDown, keysUp;
    std::string text;
    bool multiTouch = false;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // An index outside this frame's list gives a default Touch, whose phase is Began, so callers
    // should check touchCount first.
    if (index < 0 || index >= int(t.size())) return Touch{};
    return t[size_t(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[b]; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::setMultiTouchEnabled(bool v) { S().multiTouch = v; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(int(k)) > 0; }
bool Input::GetKey(KeyCode k) { return S().keysHeld.count(int(k)) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp.count(int(k)) > 0; }
// Mouse button presses count as keys here.
bool Input::anyKeyDown() { return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }
const std::string& Input::inputString() { return S().text; }

namespace {
RawEvent Pointer(RawEvent::Kind kind, Vector2 p, int button) {
    RawEvent e;
    e.kind = kind;
    e.pos = p;
    e.button = button;
    return e;
}
}  // namespace

void Input::QueuePointerDown(Vector2 p, int button) { S().queue.push_back(Pointer(RawEvent::Down, p, button)); }
void Input::QueuePointerUp(Vector2 p, int button) { S().queue.push_back(Pointer(RawEvent::Up, p, button)); }
void Input::QueuePointerMove(Vector2 p) { S().queue.push_back(Pointer(RawEvent::Move, p, 0)); }
void Input::QueueKey(KeyCode key, bool down) {
    RawEvent e;
    e.kind = RawEvent::Key;
    e.key = key;
    e.keyDown = down;
    S().queue.push_back(e);
}
void Input::QueueText(const std::string& utf8) {
    RawEvent e;
    e.kind = RawEvent::Text;
    e.text = utf8;
    S().queue.push_back(e);
}

// Drops events still waiting as well as held buttons and keys, and turns multi-touch off again.
void Input::Reset() { S() = InputState{}; }

void Input::BeginFrame(float dt) {
    InputState& s = S();
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    const Vector2 before = s.mouse;
    bool wasHeld0 = s.held[0];
    bool changed[3] = {false, false, false};
    std::set<int> keysChanged;
    // Apply queued events until a second transition of the same button or key would happen.
    while (!s.queue.empty()) {
        RawEvent& e = s.queue.front();
        if (e.kind == RawEvent::Down || e.kind == RawEvent::Up) {
            // A button number outside 0 to 2 is treated as the left button.
            int b = e.button < 0 || e.button > 2 ? 0 : e.button;
            // Stopping leaves this event and all behind it queued, which keeps their order. A
            // queued tap gives a press with a Began touch in one frame; the release waits and
            // gives Ended in the next.
            if (changed[b]) break;
            bool isDown = e.kind == RawEvent::Down;
            s.mouse = e.pos;
            // A press of a button already held, or a release of one not held, still moves the
            // pointer but makes no edge and does not use up the button's one change for the frame.
            if (isDown != s.held[b]) {
                changed[b] = true;
                s.held[b] = isDown;
                (isDown ? s.down : s.up)[b] = true;
            }
        } else if (e.kind == RawEvent::Move) {
            s.mouse = e.pos;
        } else if (e.kind == RawEvent::Key) {
            int k = int(e.key);
            if (keysChanged.count(k)) break;
            bool held = s.keysHeld.count(k) > 0;
            // Repeated key-down events for a held key are swallowed here, so GetKeyDown is true
            // only in the frame the key went down.
            if (e.keyDown != held) {
                keysChanged.insert(k);
                if (e.keyDown) {
                    s.keysHeld.insert(k);
                    s.keysDown.insert(k);
                } else {
                    s.keysHeld.erase(k);
                    s.keysUp.insert(k);
                }
            }
        } else {
            s.text += e.text;
        }
        s.queue.pop_front();
    }
    // The left button is touch 0.
    s.touches.clear();
    // On the release frame held is already false, so the up flag keeps the touch listed once more
    // to report Ended.
    if (s.down[0] || s.held[0] || s.up[0]) {
        Touch t;
        t.fingerId = 0;
        t.position = s.mouse;
        t.deltaTime = dt;
        if (s.down[0]) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
        } else {
            // Movement is measured from where the touch stood last frame: from (100, 200) to (110,
            // 200) gives (10, 0) and Moved. On the release frame Ended wins over Moved, but the
            // delta is still filled in.
            t.deltaPosition = s.mouse - (wasHeld0 ? s.lastTouchPos : before);
            if (s.up[0]) t.phase = TouchPhase::Ended;
            else t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(t);
        s.lastTouchPos = s.mouse;
    }
}

}  // namespace engine
