// Scroll views: dragging moves the content inside the viewport along the allowed axes; on
// release it glides on and slows down (inertia), and content dragged past its edges springs
// back (elastic) or is held at them (clamped). The normalised position is 0..1 per axis,
// 1 at the top for the vertical axis.
#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* c) { m_content = c; }
    // The viewport; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void setViewport(RectTransform* v) { m_viewport = v; }
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool v) { m_vertical = v; }
    MovementType movementType() const { return m_movement; }
    void setMovementType(MovementType m) { m_movement = m; }
    float elasticity() const { return m_elasticity; }
    void setElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool v) { m_inertia = v; }
    float decelerationRate() const { return m_deceleration; }
    void setDecelerationRate(float d) { m_deceleration = d; }
    // Canvas units per second.
    Vector2 velocity() const { return m_velocity; }
    void setVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {0, 0}; }
    bool dragging() const { return m_dragging; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // Content and viewport bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content is past the allowed range (zero inside it).
    Vector2 Overshoot(Vector2 contentShift) const;
    Vector2 ScreenToViewport(Vector2 screen) const;
    void Notify();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true, m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_deceleration = 0.135f;
    Vector2 m_velocity{0, 0};
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_prevContentPos;
    bool m_hasPrev = false;
    Vector2 m_springVelocity{0, 0};
    Vector2 m_lastNotified{-1e9f, -1e9f};
};

}  // namespace engine::ui
