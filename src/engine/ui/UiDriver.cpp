/*
 * Turns widget paths into screen points and plays pointer, text and key input at them. Each queued
 * input is followed by a host frame, so the interface has handled it by the time the call returns.
 * Clicks and drags are built from Press, MoveTo and Release.
 */
#include "engine/ui/UiDriver.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Vector2> UiDriver::ScreenPointOf(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    // Brings the canvases up to date first, since widgets built or moved since the last frame may
    // not have their final rectangles yet.
    Canvas::ForceUpdateCanvases();
    auto* rt = go->GetComponent<RectTransform>();
    Vector3 world = rt ? go->transform()->TransformPoint({rt->rect().center().x, rt->rect().center().y, 0})
                       : go->transform()->position();
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->eventCamera() : Camera::main();
    if (canvas && !cam) return Vector2{world.x, world.y};  // overlay: world is the screen
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
}

std::optional<Vector2> UiDriver::ScreenPointOf(const std::string& path) { return ScreenPointOf(GameObject::Find(path)); }

void UiDriver::Press(Vector2 p) {
    Input::QueuePointerDown(p);
    m_host.RunFrame();
}

void UiDriver::MoveTo(Vector2 p) {
    Input::QueuePointerMove(p);
    m_host.RunFrame();
}

void UiDriver::Release(Vector2 p) {
    Input::QueuePointerUp(p);
    m_host.RunFrame();
}

void UiDriver::ClickAt(Vector2 p) {
    Press(p);
    Release(p);
}

bool UiDriver::Click(const std::string& path) {
    auto p = ScreenPointOf(path);
    if (!p) return false;
    ClickAt(*p);
    return true;
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    if (steps < 1) steps = 1;
    // Starts at 1 so that the last move lands exactly on `to`: from 0 to 60 in 6 steps visits 10,
    // 20, up to 60. With press and release that makes 8 frames.
    for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, float(i) / float(steps)));
    Release(to);
}

bool UiDriver::DragFrom(const std::string& path, Vector2 delta, int steps) {
    auto p = ScreenPointOf(path);
    if (!p) return false;
    Drag(*p, *p + delta, steps);
    return true;
}

void UiDriver::Type(const std::string& utf8) {
    Input::QueueText(utf8);
    m_host.RunFrame();
}

void UiDriver::Key(KeyCode key) {
    // Down and up get a frame each, so the key is held for one whole frame.
    Input::QueueKey(key, true);
    m_host.RunFrame();
    Input::QueueKey(key, false);
    m_host.RunFrame();
}

}  // namespace engine::ui
