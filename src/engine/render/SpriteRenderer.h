// Draws a sprite at its object's transform: tint colour and alpha, flips, simple or
// nine-slice drawing at a set size, and an optional material.
#pragma once

#include "engine/Renderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s) { m_sprite = std::move(s); }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void setFlipX(bool f) { m_flipX = f; }
    bool flipY() const { return m_flipY; }
    void setFlipY(bool f) { m_flipY = f; }
    SpriteDrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(SpriteDrawMode m) { m_drawMode = m; }
    // World size when sliced or tiled (the sprite's own size when simple).
    Vector2 size() const;
    void setSize(Vector2 s) { m_size = s; }

    // The material: a private copy is made on first access (as the game expects of
    // `material`); `sharedMaterial` is the one set or the default.
    MaterialPtr material();
    const MaterialPtr& sharedMaterial() const { return m_material; }
    void setSharedMaterial(MaterialPtr m) { m_material = std::move(m); m_ownMaterial = false; }
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    Rect LocalRect() const;
    SpritePtr m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false, m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    Vector2 m_size{1, 1};
    MaterialPtr m_material;
    bool m_ownMaterial = false;
};

// Bounds of a local rectangle through a local-to-world matrix.
Rect TransformRect(const Matrix4x4& m, Rect local);

}  // namespace engine
