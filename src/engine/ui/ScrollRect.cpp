/*
 * Turns drags, glide and spring-back into moves of the content's anchored position, with the
 * limits measured in the viewport's space. OnBeginDrag records where pointer and content start,
 * and OnDrag places the content relative to that. Meanwhile LateUpdate measures the speed, and
 * after release it spends that speed as glide or pulls the content back to its edge. Both paths
 * take their limits from Overshoot and end in Notify, which raises onValueChanged when the
 * normalised position has changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// Shrinks a pull past the edge so that it approaches the view's size but never reaches it, keeping
// the sign. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / ((std::fabs(over) * 0.55f / viewSize) + 1.0f)) * viewSize * Mathf::Sign(over);
}

// One step of a critically damped spring; velocity is carried from call to call by the caller. The
// polynomial stands in for the exponential and keeps long frames stable. dt must be above zero, as
// it is divided by below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target: the value lands on it and the velocity becomes
    // zero, so there is no swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.get()) return v;
    return RectOf(gameObject());
}

Rect ScrollRect::ViewBounds() const { return viewport()->rect(); }

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = m_content.get();
    if (!c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Transform* vt = viewport()->transform();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Taking the extremes of all four corners gives an upright enclosing box even when the content
    // is rotated against the viewport.
    for (Vector3 w : corners) {
        Vector3 p = vt->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 ScrollRect::Overshoot(Vector2 shift) const {
    Rect view = ViewBounds(), content = ContentBounds();
    RectTransform* c = m_content.get();
    if (!c) return {0, 0};
    Vector2 pivot = c->pivot();
    float minX = content.xMin() + shift.x, maxX = content.xMax() + shift.x;
    // The result is the correction to add, not the excess: a top edge at 120 under a view top at
    // 150 gives +30.
    float minY = content.yMin() + shift.y, maxY = content.yMax() + shift.y;
    // Content smaller than the view behaves as if it had the view's size around its pivot.
    if (content.width < view.width) {
        float d = view.width - content.width;
        minX -= d * pivot.x;
        maxX += d * (1 - pivot.x);
    }
    if (content.height < view.height) {
        // A content 100 high in a view of 300 with pivot y 1 gets all 200 added below, so it rests
        // against the top; pivot 0.5 would centre it.
        float d = view.height - content.height;
        minY -= d * pivot.y;
        maxY += d * (1 - pivot.y);
    }
    Vector2 off{0, 0};
    if (m_horizontal) {
        // After the widening above, the content is at least as large as the view, so apart from
        // rounding at most one edge per axis can be out of range.
        if (minX > view.xMin()) off.x = view.xMin() - minX;
        else if (maxX < view.xMax()) off.x = view.xMax() - maxX;
    }
    if (m_vertical) {
        if (maxY < view.yMax()) off.y = view.yMax() - maxY;
        else if (minY > view.yMin()) off.y = view.yMin() - minY;
    }
    return off;
}

Vector2 ScrollRect::ScreenToViewport(Vector2 screen) const {
    Vector3 world{screen.x, screen.y, 0};
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>())
        if (Camera* cam = c->eventCamera()) world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Transform* vt = viewport()->transform();
    // Puts the point on the viewport's depth before it is converted to local space. With no canvas
    // or event camera, screen coordinates serve as world ones.
    world.z = vt->position().z;
    Vector3 p = vt->InverseTransformPoint(world);
    return {p.x, p.y};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!m_content || e.button != 0) return;
    // Each drag event is measured from these two starts rather than from the last event, so
    // limiting the content does not build up an error.
    m_pointerStart = ScreenToViewport(e.position);
    m_contentStart = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = m_content.get();
    if (!m_dragging || !c || e.button != 0) return;
    Vector2 delta = ScreenToViewport(e.position) - m_pointerStart;
    Vector2 target = m_contentStart + delta;
    if (!m_horizontal) target.x = c->anchoredPosition().x;
    if (!m_vertical) target.y = c->anchoredPosition().y;
    Vector2 cur = c->anchoredPosition();
    // Overshoot measures the content where it stands, so it needs the shift from there, not the
    // target itself.
    Vector2 off = Overshoot(target - cur);
    // This puts the target at the edge, which is final for Clamped. Elastic then gives part of the
    // excess back (100 past the edge in a view of 200 shows about 43), and Unrestricted takes the
    // correction out again.
    target = target + off;
    if (m_movement == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (off.x != 0) target.x -= RubberDelta(off.x, view.width);
        if (off.y != 0) target.y -= RubberDelta(off.y, view.height);
    } else if (m_movement == MovementType::Unrestricted) {
        target = target - off;
    }
    c->setAnchoredPosition(target);
    Notify();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // The velocity is left alone: LateUpdate uses it for the glide.
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    Vector2 pos = c->anchoredPosition();
    Vector2 off = Overshoot({0, 0});
    if (!m_dragging && (off.x != 0 || off.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) {
        float* p[2] = {&pos.x, &pos.y};
        float* v[2] = {&m_velocity.x, &m_velocity.y};
        float o[2] = {off.x, off.y};
        for (int axis = 0; axis < 2; ++axis) {
            // An axis past its edge springs back even with inertia off, towards its position plus
            // the overshoot, which is the edge.
            if (m_movement == MovementType::Elastic && o[axis] != 0) {
                *p[axis] = SmoothDamp(*p[axis], *p[axis] + o[axis], *v[axis], m_elasticity, dt);
                if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
            } else if (m_inertia) {
                *v[axis] *= std::pow(m_deceleration, dt);
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // is 135 after one second. It would never reach zero by itself, hence the cut
                // below 1.
                if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                *p[axis] += *v[axis] * dt;
            } else {
                *v[axis] = 0;
            }
        }
        // The loop moves both axes, so a locked one gets its untouched position back here.
        if (!m_horizontal) {
            pos.x = c->anchoredPosition().x;
            m_velocity.x = 0;
        }
        if (!m_vertical) {
            pos.y = c->anchoredPosition().y;
            m_velocity.y = 0;
        }
        c->setAnchoredPosition(pos);
        if (m_movement == MovementType::Clamped) {
            // Measured again because the glide may have just carried the content over the edge.
            Vector2 o2 = Overshoot({0, 0});
            if (o2.x != 0 || o2.y != 0) c->setAnchoredPosition(c->anchoredPosition() + o2);
        }
    }
    if (m_dragging && m_inertia && m_hasPrev) {
        Vector2 now = c->anchoredPosition();
        Vector2 nv = (now - m_prevContentPos) / dt;
        // Blends towards the newest speed so that one uneven frame does not decide the glide. With
        // dt 0.02 the step is a fifth: from rest, a move of 10 units (500 per second) gives 100.
        m_velocity = Vector2::Lerp(m_velocity, nv, dt * 10.0f);
    }
    // Recorded without a drag too, so a new drag's first speed covers one frame and not the time
    // since the last drag.
    m_prevContentPos = c->anchoredPosition();
    m_hasPrev = true;
    Notify();
}

void ScrollRect::Notify() {
    Vector2 n = normalizedPosition();
    if (n == m_lastNotified) return;
    // The starting value lies far outside any normal position, so the first call stores a baseline
    // without raising the event.
    bool first = m_lastNotified.x < -1e8f;
    m_lastNotified = n;
    if (!first) onValueChanged.Invoke(n);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view = ViewBounds(), content = ContentBounds();
    // Content that fits has no range to divide by, so the answer is just 0 or 1.
    if (content.width <= view.width) return view.xMin() > content.xMin() ? 1.0f : 0.0f;
    return (view.xMin() - content.xMin()) / (content.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view = ViewBounds(), content = ContentBounds();
    if (content.height <= view.height) return view.yMin() > content.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - content.yMin()) / (content.height - view.height);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
    Rect view = ViewBounds(), content = ContentBounds();
    float free = content.width - view.width;
    if (free <= 0 || !m_content) return;
    // The reverse of the getter: with 200 units free and the view's left edge at 0, a value of
    // 0.25 wants the content's left edge at -50. No event is raised here; the next Notify reports
    // the change.
    float want = view.xMin() - Mathf::Clamp01(v) * free;
    m_content->setAnchoredPosition(m_content->anchoredPosition() + Vector2{want - content.xMin(), 0});
    m_velocity.x = 0;
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    Rect view = ViewBounds(), content = ContentBounds();
    float free = content.height - view.height;
    if (free <= 0 || !m_content) return;
    // A value of 0 lines up the bottom edges and 1 the top edges. Content that fits the view was
    // left where it is.
    float want = view.yMin() - Mathf::Clamp01(v) * free;
    m_content->setAnchoredPosition(m_content->anchoredPosition() + Vector2{0, want - content.yMin()});
    m_velocity.y = 0;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    setHorizontalNormalizedPosition(p.x);
    setVerticalNormalizedPosition(p.y);
}

}  // namespace engine::ui
