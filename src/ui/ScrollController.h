// A sideways scroller for a row of world-space content inside a box collider: a drag starts
// past a threshold (and then no button under the finger clicks), the content stretches like
// a rubber band past its ends, flings on with decay after release and springs back into range.
// `StarSlider` sweeps a shine across a star sprite, the stars of a row half a second apart.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class BoxCollider2D;
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tamrik {

class SpriteButtonListener;

class ScrollController : public engine::Component {
public:
    // Template settings.
    engine::Transform* Content = nullptr;
    engine::Ref<engine::BoxCollider2D> ScrollArea;
    float DragTreashold = 20;
    float StretchFactor = 0.2f;
    float StretchOffset = 3;
    float BounceEdgeRatio = 0.1f;  // kept with the settings; the movement does not read it

    void Init(float leftMargin, float rightMargin);
    // The bounds for a content `width` wide, and the content placed in them.
    void SetContentSize(float width);
    // The same, measuring the content from its renderers.
    void CalculateBounds();
    void SetPos(float x);
    bool IsLocked() const { return locked; }
    float GetLeft() const { return maxX; }
    float MinX() const { return minX; }
    bool IsDragging() const { return dragging; }
    bool IsTouchActive() const { return touchActive; }
    float Velocity() const { return velocity; }
    float TargetX() const { return target.x; }

    // The three input steps at a screen point (also fed by the touch and mouse in Update).
    void TouchDown(engine::Vector3 screenPoint);
    void TouchMove(engine::Vector3 screenPoint);
    void TouchUp();
    // The movement of one frame after input.
    void Step();

    void Update() override;

private:
    float WorldX(engine::Vector3 screenPoint) const;

    engine::Ref<engine::Camera> scrollCamera;
    engine::Ref<SpriteButtonListener> buttonListener;
    float leftMargin = 0, rightMargin = 0;
    float maxX = 0, minX = 0;
    bool locked = false;
    bool touchActive = false;
    bool dragging = false;
    engine::Vector3 touchDownPos;
    float dragX = 0, previousDragX = 0;
    std::array<float, 5> samples{};
    float velocity = 0;
    engine::Vector3 target;
};

class StarSlider : public engine::Component {
public:
    bool CanPlay = false;
    int Order = 0;
    engine::Ref<engine::SpriteRenderer> Renderer;  // the star; its own sprite renderer when unset

    void SetOrder(int order) { Order = order; }
    float ShineLocation() const { return shineLocation; }

    void Awake() override;
    void Update() override;

private:
    float shineLocation = 1;
    float startTime = 0;
    float lastCycleTime = 0;
};

}  // namespace tamrik
