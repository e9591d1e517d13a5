// Meshes drawn with a material: MeshFilter holds the mesh, MeshRenderer draws it with the
// material's main texture and tint (vertex colours multiply). A framed main texture shows the
// frame the material's texture offset picks, which is how rolling balls are drawn. Triangles
// outside the camera's depth range are cut.
#pragma once

#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    const MeshPtr& mesh() const { return m_mesh; }
    void setMesh(MeshPtr m) { m_mesh = std::move(m); }
    const MeshPtr& sharedMesh() const { return m_mesh; }
    void setSharedMesh(MeshPtr m) { m_mesh = std::move(m); }

private:
    MeshPtr m_mesh;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer();

    // The material: a private copy is made on first access; `sharedMaterial` is the one set.
    MaterialPtr material();
    const MaterialPtr& sharedMaterial() const { return m_material; }
    void setSharedMaterial(MaterialPtr m) {
        m_material = std::move(m);
        m_ownMaterial = false;
    }
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

    // The mesh drawn: this renderer's own when set, else the MeshFilter's.
    MeshPtr mesh() const;
    void setMesh(MeshPtr m) { m_mesh = std::move(m); }

    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    MaterialPtr m_material;
    bool m_ownMaterial = false;
    MeshPtr m_mesh;
};

}  // namespace engine
