/*
 * Converts points between screen, viewport and world space for an orthographic view, and finds the
 * cameras in use. The viewport, 0 to 1 across the view, is the middle step: pixelRect() links it
 * to the screen, the transform and half sizes link it to the world. The two directions mirror each
 * other, so a change to one needs the same change in its inverse.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace engine {

float Camera::aspect() const {
    // Zero or less means unset. On a 720x1280 screen with the full rect the result is then 720 /
    // 1280 = 0.5625.
    if (m_aspect > 0) return m_aspect;
    Rect pr = pixelRect();
    return pr.height > 0 ? pr.width / pr.height : 1.0f;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float hh = m_size, hw = m_size * aspect();
    // With size 5 and aspect 0.5625, viewport (1, 1) becomes local (2.8125, 5) and (0.5, 0.5)
    // becomes the centre.
    Vector3 local{(v.x * 2.0f - 1.0f) * hw, (v.y * 2.0f - 1.0f) * hh, v.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Transform* t = transform();
    Vector3 local = t->rotation().inverse() * (w - t->position());
    float hh = m_size, hw = m_size * aspect();
    // A view without width or height puts the point in the middle instead of dividing by zero.
    return {hw != 0 ? (local.x / hw + 1.0f) * 0.5f : 0.5f, hh != 0 ? (local.y / hh + 1.0f) * 0.5f : 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect pr = pixelRect();
    return {pr.width > 0 ? (s.x - pr.x) / pr.width : 0, pr.height > 0 ? (s.y - pr.y) / pr.height : 0, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    Rect pr = pixelRect();
    return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}

Rect Camera::WorldViewRect() const {
    // The four corners as ViewportToWorldPoint makes each, with the camera's place, turn and
    // aspect looked up once.
    const float hh = m_size, hw = m_size * aspect();
    const Transform* t = transform();
    const Vector3 at = t->position();
    const Quaternion turn = t->rotation();
    const auto corner = [&](float x, float y) { return at + turn * Vector3{(x * 2.0f - 1.0f) * hw, (y * 2.0f - 1.0f) * hh, 0}; };
    Vector3 a = corner(0, 0), b = corner(1, 1);
    // Two opposite corners are not enough once the camera turns: a square view turned 45 degrees
    // has them on one vertical or horizontal line.
    Vector3 c = corner(0, 1), d = corner(1, 0);
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return Rect::MinMax(x0, y0, x1, y1);
}

Camera* Camera::main() {
    // Read many times a frame: the registry is searched in place rather than copied.
    return FindFirst([](const Camera* c) {
        return c->alive() && c->enabled() && c->gameObject()->activeInHierarchy() &&
               c->gameObject()->CompareTag("MainCamera");
    });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    ForEach([&out](Camera* c) {
        if (c->alive() && c->enabled() && c->gameObject()->activeInHierarchy()) out.push_back(c);
    });
    // The stable sort keeps the order ForEach gave to cameras of equal depth.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

}  // namespace engine
