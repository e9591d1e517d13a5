/*
 * Keeps a material's values by name. "_MainTex" and "_Color" go to dedicated members, so the named
 * calls and the direct accessors in the header see the same value. Other names live in one map per
 * value type, so one name can hold both a float and a colour. Getters do not insert: a missing
 * name gives a fallback.
 */
#include "engine/render/Material.h"

#include <cmath>

namespace engine {

// m_name copies m_shader, not the parameter, which has been moved from by then; this relies on
// m_shader being declared first.
Material::Material(std::string shader) : m_shader(std::move(shader)), m_name(m_shader) {}

void Material::SetFloat(const std::string& name, float v) { m_floats[name] = v; }

float Material::GetFloat(const std::string& name) const { return GetFloatOr(name, 0.0f); }

float Material::GetFloatOr(const std::string& name, float dflt) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? dflt : it->second;
}

void Material::SetColor(const std::string& name, Color c) {
    if (name == "_Color") m_color = c;
    else m_colors[name] = c;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return m_color;
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::clear() : it->second;
}

void Material::SetVector(const std::string& name, Vector4 v) { m_vectors[name] = v; }

Vector4 Material::GetVector(const std::string& name) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vector4{} : it->second;
}

void Material::SetTexture(const std::string& name, TexturePtr t) {
    if (name == "_MainTex") m_mainTexture = std::move(t);
    else m_textures[name] = std::move(t);
}

TexturePtr Material::GetTexture(const std::string& name) const {
    if (name == "_MainTex") return m_mainTexture;
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(const std::string& name, Vector2 o) {
    if (name == "_MainTex") m_offset = o;
    else m_offsets[name] = o;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    if (name == "_MainTex") return m_offset;
    auto it = m_offsets.find(name);
    return it == m_offsets.end() ? Vector2{} : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    // These two have members of their own, so they count as present even with a null texture.
    if (name == "_MainTex" || name == "_Color") return true;
    return m_floats.count(name) || m_colors.count(name) || m_vectors.count(name) || m_textures.count(name) ||
           m_offsets.count(name);
}

bool Material::recolours() const {
    // Small differences count as unset: a saturation of 1.004 does not recolour, 1.01 does.
    return std::fabs(hueShift()) > 0.5f || std::fabs(saturation() - 1.0f) > 0.005f || std::fabs(value() - 1.0f) > 0.005f;
}

std::shared_ptr<Material> Material::Default() {
    // Built on the first call and shared by all callers, so a change made through it shows
    // everywhere.
    static auto m = std::make_shared<Material>("Sprites/Default");
    return m;
}

}  // namespace engine
