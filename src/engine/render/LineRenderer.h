// Lines through a list of points: width from start to end, colours from start to end or a
// gradient, an optional texture stretched along the line or tiled once per world unit.
// Tiled lines are cut where the texture repeats, so each piece keeps its coordinates in 0..1.
#pragma once

#include <vector>

#include "engine/Renderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

class LineRenderer : public Renderer {
public:
    LineRenderer();

    int positionCount() const { return int(m_points.size()); }
    void setPositionCount(int n) { m_points.resize(size_t(n < 0 ? 0 : n)); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { m_points = points; }
    const std::vector<Vector3>& positions() const { return m_points; }
    // Drops points that deviate less than `tolerance` from the simplified line.
    void Simplify(float tolerance);

    bool useWorldSpace() const { return m_worldSpace; }
    void setUseWorldSpace(bool v) { m_worldSpace = v; }
    bool loop() const { return m_loop; }
    void setLoop(bool v) { m_loop = v; }
    float startWidth() const { return m_startWidth; }
    void setStartWidth(float w) { m_startWidth = w; }
    float endWidth() const { return m_endWidth; }
    void setEndWidth(float w) { m_endWidth = w; }
    float widthMultiplier() const { return m_widthMultiplier; }
    void setWidthMultiplier(float w) { m_widthMultiplier = w; }
    Color startColor() const { return m_gradient.Evaluate(0); }
    void setStartColor(Color c);
    Color endColor() const { return m_gradient.Evaluate(1); }
    void setEndColor(Color c);
    const Gradient& colorGradient() const { return m_gradient; }
    void setColorGradient(Gradient g) { m_gradient = std::move(g); }
    LineTextureMode textureMode() const { return m_textureMode; }
    void setTextureMode(LineTextureMode m) { m_textureMode = m; }

    MaterialPtr material();
    const MaterialPtr& sharedMaterial() const { return m_material; }
    void setSharedMaterial(MaterialPtr m) {
        m_material = std::move(m);
        m_ownMaterial = false;
    }
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> m_points;
    bool m_worldSpace = true;
    bool m_loop = false;
    float m_startWidth = 0.1f, m_endWidth = 0.1f, m_widthMultiplier = 1.0f;
    Gradient m_gradient{Color::white(), Color::white()};
    LineTextureMode m_textureMode = LineTextureMode::Stretch;
    MaterialPtr m_material;
    bool m_ownMaterial = false;
};

}  // namespace engine
