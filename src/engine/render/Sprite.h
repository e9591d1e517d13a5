// Sprites: a rectangle of a texture with a pivot, a pixels-per-unit scale and nine-slice
// borders; and the registry of named sprites. A name is a resource path without extension
// ("UI/Panel", "Balls/ball_red"). Sprites drawn by code are registered under their names and
// drawn on first use; a PNG under resources/ with the same path replaces the drawn one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/StaticState.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // `rect` in texture pixels, x right and y down from the top-left corner; `pivot` normalised
    // from the bottom-left; `border` in pixels as (left, bottom, right, top).
    Sprite(std::string name, TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           Vector4 border = {});
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const TexturePtr& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_ppu; }
    Vector4 border() const { return m_border; }
    bool hasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }
    // Size in world units.
    Vector2 size() const { return {m_rect.width / m_ppu, m_rect.height / m_ppu}; }
    // Local-space rectangle around the pivot.
    Rect bounds() const;
    // The sprite's part of the texture in normalised coordinates (u right, v down).
    Rect uv() const;

private:
    std::string m_name;
    TexturePtr m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_ppu;
    Vector4 m_border;
};

using SpritePtr = std::shared_ptr<Sprite>;

class Sprites {
public:
    using Draw = std::function<void(Bitmap&)>;

    // A drawn texture under `path` (its pixels are made on first use).
    static void RegisterTexture(const std::string& path, int width, int height, Draw draw, int frames = 1);
    // A drawn sprite that is a whole texture of its own.
    static void RegisterSprite(const std::string& path, int width, int height, Draw draw, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.0f, Vector4 border = {});
    // A sprite that is a rectangle (pixels, from the top-left) of a registered texture.
    static void RegisterSubSprite(const std::string& path, const std::string& texturePath, Rect rect,
                                  Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, Vector4 border = {});
    static bool IsRegistered(const std::string& path);
    // Registered sprite paths, sorted.
    static std::vector<std::string> Names();

    // The sprite under a path: a PNG under resources/ first, else the drawn one. None (and a
    // log line) when neither exists. The same object is returned until ClearCache.
    static SpritePtr Load(const std::string& path);
    static SpritePtr TryLoad(const std::string& path);
    static TexturePtr LoadTexture(const std::string& path);
    static bool Exists(const std::string& path);
    // A small plain white sprite, the default look of images and particles.
    static SpritePtr White();
    // Forgets loaded sprites (they are made again on next use); tests swap PNGs with this.
    static void ClearCache();
    // Forgets every registration and loaded sprite: what a scene or a test registered is gone,
    // and each registers its art again (the drawings come back from the art cache).
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(Sprites);

}  // namespace engine
