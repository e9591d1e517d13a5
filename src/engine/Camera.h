// Orthographic cameras: size (half the view height in world units), aspect, depth, the layers
// they draw, clear flags and the conversions between screen, viewport and world points.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Registered.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component, public Registered<Camera> {
public:
    float orthographicSize() const { return m_size; }
    void setOrthographicSize(float s) { m_size = s; }
    bool orthographic() const { return true; }
    // Width over height; follows the screen unless set.
    float aspect() const;
    void setAspect(float a) { m_aspect = a; }
    void ResetAspect() { m_aspect = 0; }
    float depth() const { return m_depth; }
    void setDepth(float d) { m_depth = d; }
    int cullingMask() const { return m_cullingMask; }
    void setCullingMask(int mask) { m_cullingMask = mask; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void setClearFlags(CameraClearFlags f) { m_clearFlags = f; }
    // Depth range in front of the camera; meshes cut triangles outside it.
    float nearClipPlane() const { return m_near; }
    void setNearClipPlane(float d) { m_near = d; }
    float farClipPlane() const { return m_far; }
    void setFarClipPlane(float d) { m_far = d; }
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color c) { m_background = c; }
    // Normalised viewport rectangle on the screen.
    Rect rect() const { return m_rect; }
    void setRect(Rect r) { m_rect = r; }
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // Screen points in logical pixels (origin bottom-left); z is the distance from the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The world rectangle the camera sees (axis-aligned when the camera is not rotated).
    Rect WorldViewRect() const;
    bool DrawsLayer(int layer) const { return (m_cullingMask & (1 << layer)) != 0; }

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in ascending depth (creation order among equals).
    static std::vector<Camera*> allCameras();

private:
    float m_size = 5.0f;
    float m_aspect = 0.0f;
    float m_depth = 0.0f;
    int m_cullingMask = ~0;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0.19f, 0.30f, 0.47f, 1.0f};
    Rect m_rect{0, 0, 1, 1};
    float m_near = 0.3f;
    float m_far = 1000.0f;
};

}  // namespace engine
