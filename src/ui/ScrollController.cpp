/*
 * Scrolls content sideways under a finger or the mouse, with a fling after release and a spring at
 * both ends. The touch methods only record the press, the drag and the release speed; Step turns
 * these into a wanted position, target, and moves the content towards it once per Update. Init
 * must come before SetContentSize or CalculateBounds, since the limits use its margins. StarSlider
 * is separate and drives a repeating shine through a material value.
 */
#include "ui/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/ExtendedButtons.h"

namespace tamrik {

using engine::Vector3;

void ScrollController::Init(float left, float right) {
    leftMargin = left;
    rightMargin = right;
    scrollCamera = engine::Camera::main();
    buttonListener = scrollCamera ? scrollCamera->gameObject()->GetComponent<SpriteButtonListener>() : nullptr;
}

void ScrollController::SetContentSize(float width) {
    const float area = ScrollArea ? ScrollArea->WorldBounds().width : 0.0f;
    // maxX is the content's x with its left end in view, minX with its right end. With no margins,
    // an area of 6 and a width of 10, they are -3 and -7.
    maxX = leftMargin - area / 2;
    minX = rightMargin - (width - area / 2);
    float x = Content ? Content->localPosition().x : 0.0f;
    if (width <= area) {
        // Content that fits the area doesn't scroll: Update returns at once while this is set.
        locked = true;
        x = -(width * 0.25f + leftMargin);
    }
    // In this order: the left end first, then the right one.
    if (x < maxX) x = maxX;
    else if (x > minX) x = minX;
    if (Content) {
        const Vector3 p = Content->localPosition();
        Content->setLocalPosition({x, p.y, p.z});
        target = Content->localPosition();
    } else {
        target = {x, 0, 0};
    }
}

void ScrollController::CalculateBounds() {
    if (!Content) {
        SetContentSize(0);
        return;
    }
    const Vector3 saved = Content->position();
    // At the world origin the renderers' bounds are offsets from the content itself, wherever it
    // is scrolled to.
    Content->setPosition({0, 0, saved.z});
    // Starting at 0 counts the content's origin in: renderers spanning 1 to 9 give a width of 9,
    // not 8.
    float xMin = 0, xMax = 0;
    for (auto* r : Content->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Rect b = r->WorldBounds();
        xMin = std::min(xMin, b.x);
        xMax = std::max(xMax, b.x + b.width);
    }
    // Must come before SetContentSize, which reads the content's position.
    Content->setPosition(saved);
    SetContentSize(xMax - xMin);
}

void ScrollController::SetPos(float x) {
    if (!Content) return;
    const Vector3 p = Content->localPosition();
    // std::clamp needs its lower bound first, and minX lies above maxX when the content is
    // narrower than the area.
    Content->setLocalPosition({std::clamp(x, std::min(minX, maxX), std::max(minX, maxX)), p.y, p.z});
    // Without this the next Step would pull the content back to the old target.
    target = Content->localPosition();
}

float ScrollController::WorldX(Vector3 screenPoint) const {
    if (!scrollCamera) return screenPoint.x;
    return scrollCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).x;
}

void ScrollController::TouchDown(Vector3 p) {
    const Vector3 w = scrollCamera ? scrollCamera->ScreenToWorldPoint({p.x, p.y, 0}) : p;
    // Comes before the area test, so a press anywhere stops a running fling.
    velocity = 0;
    if (!ScrollArea) return;
    const engine::Rect b = ScrollArea->WorldBounds();
    if (w.x < b.x || w.x > b.x + b.width || w.y < b.y || w.y > b.y + b.height) return;
    touchDownPos = w;
    touchActive = true;
    previousDragX = w.x;
}

void ScrollController::TouchMove(Vector3 p) {
    if (!touchActive) return;
    const float x = WorldX(p);
    if (!dragging) {
        // Small movements stay a press. Once past the threshold, the first Step also makes up the
        // distance since the press, because previousDragX still holds the press point.
        if (std::fabs(x - touchDownPos.x) <= DragTreashold) return;
        dragging = true;
        dragX = x;
        if (buttonListener) buttonListener->InvalidateTouch();
        // Fills the history with one value, so a release right after this doesn't read leftovers
        // of an earlier drag as speed.
        samples.fill(x);
    }
    dragX = x;
}

void ScrollController::TouchUp() {
    if (!touchActive) return;
    if (target.x <= minX || target.x >= maxX) {
        // Past an end: no fling, the spring brings it back.
        dragging = false;
        touchActive = false;
        velocity = 0;
        return;
    }
    if (dragging) {
        // The average travel over the last four steps, slightly reduced: samples of 2.0 and 1.2
        // give 0.8 / 4 * 0.98 = 0.196.
        const float v = (samples[0] - samples[4]) / 4 * 0.98f;
        velocity = std::clamp(v, -3.0f, 3.0f);
    }
    dragging = false;
    touchActive = false;
}

void ScrollController::Step() {
    if (dragging) {
        const float delta = std::clamp(dragX - previousDragX, -3.0f, 3.0f);
        previousDragX = dragX;
        // Shifts on every step, even with a finger at rest, so holding still before release brings
        // the fling down to zero.
        for (size_t i = samples.size() - 1; i > 0; --i) samples[i] = samples[i - 1];
        samples[0] = dragX;
        float overshoot = 0;
        // Only a pull further outwards meets resistance; dragging back inwards keeps the full
        // factor of 1.
        if (delta < 0 && target.x <= minX) overshoot = target.x - minX;
        else if (delta > 0 && target.x >= maxX) overshoot = target.x - maxX;
        float factor = 1;
        if (overshoot != 0) {
            const float m = std::min(std::fabs(overshoot), StretchOffset);
            // The pull weakens as the overshoot grows and reaches zero at StretchOffset.
            factor = std::clamp((StretchOffset - m) * StretchFactor, 0.0f, 1.0f);
        }
        target.x += delta * factor;
    } else {
        // A finger down that has not passed the threshold moves nothing.
        if (touchActive) return;
        if (std::fabs(velocity) > 0.0001f) {
            // The fling loses 6 percent of its speed at each step until it is too small to matter.
            velocity *= 0.94f;
            target.x += velocity;
        } else {
            velocity = 0;
        }
        float overshoot = 0;
        if (target.x <= minX) overshoot = target.x - minX;
        else if (target.x >= maxX) overshoot = target.x - maxX;
        const float c = std::clamp(overshoot, -StretchOffset, StretchOffset);
        // Past an end the fling keeps at most 0.3 of its speed, and none at StretchOffset.
        if (c != 0) velocity = (1 - std::fabs(c) / StretchOffset) * 0.3f * velocity;
        // The spring: an overshoot of 1 moves the target back by 0.098 in this step.
        target.x += c * -0.098f;
    }
    target.z = 0;
    if (Content) {
        const Vector3 p = Content->localPosition();
        // Covers half the remaining gap each step, so a gap of 1 becomes 0.5, then 0.25.
        Content->setLocalPosition({p.x + (target.x - p.x) * 0.5f, p.y, p.z});
    }
}

void ScrollController::Update() {
    if (locked) return;
    // Only the first finger counts, and the mouse is read only when there are no touches.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        const Vector3 p{t.position.x, t.position.y, 0};
        if (t.phase == engine::TouchPhase::Began) TouchDown(p);
        else if (t.phase == engine::TouchPhase::Moved) TouchMove(p);
        else if (t.phase == engine::TouchPhase::Ended) TouchUp();
    } else if (engine::Input::GetMouseButtonDown(0)) {
        TouchDown(engine::Input::mousePosition());
    } else if (engine::Input::GetMouseButton(0)) {
        TouchMove(engine::Input::mousePosition());
    } else if (engine::Input::GetMouseButtonUp(0)) {
        TouchUp();
    }
    Step();
}

// ---- star shine ------------------------------------------------------------------------------

void StarSlider::Awake() {
    if (!Renderer) Renderer = GetComponent<engine::SpriteRenderer>();
}

void StarSlider::Update() {
    if (!CanPlay) return;
    const float now = engine::Time::time();
    // A start time below 1 means not started yet.
    if (startTime < 1) startTime = now;
    // Staggers the stars by half a second each: Order 3 waits 1.5 seconds.
    if (now < startTime + float(Order) * 0.5f) return;
    if (now < lastCycleTime + 1.0f) return;
    shineLocation -= engine::Time::deltaTime() * 3;
    // Going from 1 to -5 at 3 per second takes 2 seconds, and the check above adds a pause of 1
    // second before the next pass.
    if (shineLocation < -5) {
        shineLocation = 1;
        lastCycleTime = now;
    }
    // The material is written only in the range from 1 to -0.1; the rest of the way down to -5
    // just passes time.
    if (Renderer && shineLocation >= -0.1f && shineLocation <= 1.0f)
        Renderer->material()->SetFloat("_ShineLocation", shineLocation);
}

}  // namespace tamrik
