/*
 * Draws a mesh through the DrawContext with its material's texture, tint and blend mode. Draw
 * finds the mesh through mesh(), picks a texture frame, moves the vertices into view space and
 * hands over the triangles that pass the depth check. It reads the shared material directly; only
 * material() makes a private copy.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer() { Graphics::EnsureInstalled(); }

MaterialPtr MeshRenderer::material() {
    // Copying keeps changes away from other users of the shared material. setSharedMaterial clears
    // the flag, so the next call copies again.
    if (!m_ownMaterial) {
        m_material = std::make_shared<Material>(m_material ? *m_material : *Material::Default());
        m_ownMaterial = true;
    }
    return m_material;
}

MeshPtr MeshRenderer::mesh() const {
    if (m_mesh) return m_mesh;
    if (auto* f = gameObject()->GetComponent<MeshFilter>()) return f->mesh();
    return nullptr;
}

Rect MeshRenderer::WorldBounds() const {
    MeshPtr m = mesh();
    if (!m || m->vertices.empty()) return Renderer::WorldBounds();
    return TransformRect(transform()->localToWorldMatrix(), m->bounds());
}

void MeshRenderer::Draw(DrawContext& ctx) {
    MeshPtr m = mesh();
    if (!m || m->vertices.empty() || m->triangles.size() < 3) return;
    const Material* mat = m_material.get();
    Color tint = mat ? mat->color() : Color::white();
    if (tint.a <= 0.0f) return;
    TexturePtr tex = mat ? MaterialTexture(mat->mainTexture(), mat) : nullptr;
    // A framed texture: the offset's fraction picks the column.
    int frames = tex ? tex->frameCount() : 1;
    float frame = 0.0f;
    if (frames > 1) {
        float x = mat->mainTextureOffset().x;
        // The fraction also works for negative offsets: with 8 frames, x = -0.25 gives f = 0.75
        // and frame 6.
        float f = x - std::floor(x);
        frame = std::floor(f * float(frames));
        // A tiny negative offset can round f up to 1, which would give a column past the last.
        if (frame >= float(frames)) frame = float(frames - 1);
    }
    Matrix4x4 mvp = ctx.ModelView(transform()->localToWorldMatrix());
    float nearZ = -1e30f, farZ = 1e30f;
    if (const Camera* cam = ctx.camera()) {
        nearZ = cam->nearClipPlane();
        farZ = cam->farClipPlane();
    }
    ctx.Use(tex, mat ? mat->blendMode() : BlendMode::Alpha);
    const size_t n = m->vertices.size();
    std::vector<int> map(n, -2);  // -2: not added yet, -1: cut
    auto vertex = [&](int i) {
        // Triangles sharing a vertex reuse its first result, so it is transformed and added once.
        if (map[size_t(i)] != -2) return map[size_t(i)];
        Vector3 p = mvp.MultiplyPoint(m->vertices[size_t(i)]);
        if (p.z < nearZ || p.z > farZ) return map[size_t(i)] = -1;
        Color c = tint;
        if (size_t(i) < m->colors.size()) c = c * m->colors[size_t(i)].ToColor();
        Vector2 uv = size_t(i) < m->uv.size() ? m->uv[size_t(i)] : Vector2{0, 0};
        // Squeezes u into the chosen column: frame 6 of 8 with u = 0.5 gives 0.8125.
        if (frames > 1) uv.x = (frame + Mathf::Clamp01(uv.x)) / float(frames);
        return map[size_t(i)] = ctx.AddVertex({p.x, p.y}, Color32::From(c), {uv.x, 1.0f - uv.y});
    };
    for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
        int a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        int va = vertex(a), vb = vertex(b), vc = vertex(c);
        // One cut corner drops the whole triangle; it is not clipped at the plane.
        if (va < 0 || vb < 0 || vc < 0) continue;
        ctx.AddTriangle(va, vb, vc);
    }
}

}  // namespace engine
