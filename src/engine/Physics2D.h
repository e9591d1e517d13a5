// 2D colliders without dynamics: box and circle shapes for pointer presses, point and ray
// queries by layer, and enter/exit contacts recomputed after each fixed tick.
//
// "Front-most" (the collider a press or a point query gets): cameras from the highest depth
// down (only layers in their culling mask), then the smallest z, then the higher sorting
// layer and order of a renderer on the same object, then the later created.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool v) { m_isTrigger = v; }
    Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 o) { m_offset = o; }

    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Convex outline in world space (a circle gives its centre and radius instead).
    virtual void WorldShape(std::vector<Vector2>& polygon, Vector2& center, float& radius) const = 0;
    virtual Rect WorldBounds() const = 0;
    bool usable() const;  // alive, enabled, active

    static const std::vector<Collider2D*>& All();

private:
    bool m_isTrigger = false;
    Vector2 m_offset{0, 0};
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    void setSize(Vector2 s) { m_size = s; }
    bool OverlapPoint(Vector2 world) const override;
    void WorldShape(std::vector<Vector2>& polygon, Vector2& center, float& radius) const override;
    Rect WorldBounds() const override;

private:
    Vector2 m_size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) { m_radius = r; }
    bool OverlapPoint(Vector2 world) const override;
    void WorldShape(std::vector<Vector2>& polygon, Vector2& center, float& radius) const override;
    Rect WorldBounds() const override;
    Vector2 worldCenter() const;
    float worldRadius() const;

private:
    float m_radius = 0.5f;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    // The front-most collider at a world point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    // A zero direction is a point query. Otherwise the nearest hit along the ray within
    // `distance`, front-most among equals.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity, int layerMask = AllLayers);
    // The front-most collider under a screen point, through the cameras.
    static Collider2D* PickScreenPoint(Vector2 screen);
    static bool Overlap(const Collider2D& a, const Collider2D& b);

    // Engine use: contacts after each fixed tick; collider presses in the input step.
    static void StepContacts();
    static void DispatchPointer();
    static void Reset();
};

}  // namespace engine
