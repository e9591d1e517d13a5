// Materials: a bag of named values the game sets freely (floats, colours, vectors, textures),
// with the main texture, the tint colour and the main texture's offset and scale. The SDL back
// end honours the main texture, the tint, an offset that picks a roll frame of a framed
// texture, and "_HueShift" / "_Sat" / "_Val" (baked into cached texture variants); the other
// values are kept for the game but do not change the drawing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha = 0, Additive = 1, Multiply = 2, None = 3 };

class Material {
public:
    explicit Material(std::string shader = "Sprites/Default");
    // A new material with another's shader and values.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& shader() const { return m_shader; }
    void setShader(std::string s) { m_shader = std::move(s); }
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    const TexturePtr& mainTexture() const { return m_mainTexture; }
    void setMainTexture(TexturePtr t) { m_mainTexture = std::move(t); }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    Vector2 mainTextureOffset() const { return m_offset; }
    void setMainTextureOffset(Vector2 o) { m_offset = o; }
    Vector2 mainTextureScale() const { return m_scale; }
    void setMainTextureScale(Vector2 s) { m_scale = s; }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode b) { m_blend = b; }
    // A material the game's assets share between renderers (not one made at run time).
    bool asset() const { return m_asset; }
    void setAsset(bool a) { m_asset = a; }
    int renderQueue() const { return m_renderQueue; }
    void setRenderQueue(int q) { m_renderQueue = q; }

    // Named values. "_MainTex" and "_Color" are the main texture and tint.
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v) { SetFloat(name, float(v)); }
    int GetInt(const std::string& name) const { return int(GetFloat(name)); }
    void SetColor(const std::string& name, Color c);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 v);
    Vector4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, TexturePtr t);
    TexturePtr GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 o);
    Vector2 GetTextureOffset(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // Hue shift in degrees, saturation and value factors (0, 1, 1 when unset).
    float hueShift() const { return GetFloatOr("_HueShift", 0.0f); }
    float saturation() const { return GetFloatOr("_Sat", 1.0f); }
    float value() const { return GetFloatOr("_Val", 1.0f); }
    bool recolours() const;

    // The shared default of sprites and UI graphics.
    static std::shared_ptr<Material> Default();

private:
    float GetFloatOr(const std::string& name, float dflt) const;
    std::string m_shader;
    std::string m_name;
    TexturePtr m_mainTexture;
    Color m_color = Color::white();
    Vector2 m_offset{0, 0};
    Vector2 m_scale{1, 1};
    BlendMode m_blend = BlendMode::Alpha;
    int m_renderQueue = 3000;
    bool m_asset = false;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, TexturePtr> m_textures;
    std::map<std::string, Vector2> m_offsets;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
