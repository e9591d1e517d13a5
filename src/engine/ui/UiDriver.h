// A test driver for the interface: finds widgets by path ("Canvas/Panel/OK"), works out
// where they are on the screen and presses them through the real input path, running the
// frames the presses need.
#pragma once

#include <optional>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class HeadlessHost;
}  // namespace engine

namespace engine::ui {

class UiDriver {
public:
    explicit UiDriver(HeadlessHost& host) : m_host(host) {}

    // The screen point at the centre of a widget's rectangle (through its canvas's camera).
    static std::optional<Vector2> ScreenPointOf(GameObject* go);
    static std::optional<Vector2> ScreenPointOf(const std::string& path);

    // Press and release at the widget's centre; false when the path finds nothing active.
    bool Click(const std::string& path);
    void ClickAt(Vector2 screen);
    // Press, move in `steps` frames, release.
    void Drag(Vector2 from, Vector2 to, int steps = 6);
    bool DragFrom(const std::string& path, Vector2 delta, int steps = 6);
    void Press(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release(Vector2 screen);
    // Text typed into whatever is focused, and keys pressed and released.
    void Type(const std::string& utf8);
    void Key(KeyCode key);

private:
    HeadlessHost& m_host;
};

}  // namespace engine::ui
