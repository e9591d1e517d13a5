// Masks for world-space sprites and meshes. A SpriteMask gives every renderer below it (and
// below the masking components it owns) a material whose "_Stencil", "_StencilComp" and render
// queue make it draw only inside the mask's shape, or only outside it when inverted. Masks nest
// two levels deep: each level has its own range of 31 stencil values (roots 128..158, one down
// 64..94, two down 32..62). The drawing back end has no stencil buffer, so the masked content's
// triangles are cut to the shape instead: an upright rectangle becomes a clip rectangle, any
// other shape (a turned rectangle, a sprite's or texture's ink by its alpha, a custom mesh by
// its triangles) a shape clip made of convex pieces; nested masks cut to the intersection of
// their shapes, and inverted masks cut a hole of the shape.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Registered.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;
class Renderer;
class SpriteMask;

// The convex outline of a sprite's ink (pixels with at least half alpha), as fractions of the
// sprite's rectangle (x right, y up; 0..1), worked out once per picture. Empty without ink;
// the rectangle's corners when the ink fills it.
std::vector<Vector2> SpriteAlphaOutline(const Sprite& sprite);
// The same ink as convex pieces that do not overlap (their union is the ink's shape, concave
// parts and holes included), in the same fractions; worked out once per picture.
ShapeClip::Region SpriteAlphaPieces(const Sprite& sprite);

// Graphics API comparison values the materials carry.
enum class StencilCompare : int { Less = 2, Equal = 3, NotEqual = 6, Always = 8 };

// Puts the subtree of its object under a mask (its owner).
class SpriteMaskingComponent : public Component {
public:
    SpriteMask* owner = nullptr;
    virtual void ApplyToSubtree(Transform* t, StencilCompare comparison, int reference);
    virtual bool isEnabled() const;
};

// A subtree that masks leave alone.
class SkipMasking : public Component {};
// An object whose renderer becomes part of the mask's shape (it gets the mask material).
class SpriteMaskingPart : public Component {};

class SpriteMask : public SpriteMaskingComponent, public Registered<SpriteMask> {
public:
    enum class Type { Rectangle = 0, Sprite = 1, Texture = 2, CustomMesh = 3, None = 100 };
    static constexpr int kMaxLevels = 2;
    static constexpr int kIdsPerLevel = 31;

    SpriteMask();

    Type type() const { return m_type; }
    void setType(Type t);
    Vector2 size() const;
    void setSize(Vector2 s);
    Vector2 pivot() const;
    void setPivot(Vector2 p);
    bool inverted() const { return m_inverted; }
    void setInverted(bool v);
    bool showMaskGraphics() const { return m_showMaskGraphics; }
    void setShowMaskGraphics(bool v);
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s);
    const TexturePtr& texture() const { return m_texture; }
    void setTexture(TexturePtr t);

    // How masked renderers get their material: always this mask's default material, or this
    // mask's own copy of a shared asset material (the asset itself is left alone).
    bool forceDefaultMaterialOnChilds = false;
    bool forceIndividualMaterialOnChilds = false;
    // Copies made for forceIndividualMaterialOnChilds, by the shared material they copy.
    const std::map<const Material*, MaterialPtr>& individualMaterials() const { return m_individual; }

    int stencilId() const { return m_stencilId; }
    int maskIdPerLevel() const { return m_stencilId & 31; }
    int level() const { return m_level; }
    bool isRoot() const { return m_level == 0; }
    bool isChild() const { return m_level > 0; }
    int maskRenderQueue() const { return m_level * 100 + 3000; }
    int spriteRenderQueue() const { return m_level * 100 + 3000; }
    const MaterialPtr& maskMaterial() const { return m_maskMaterial; }
    const MaterialPtr& defaultSpriteMaterial() const { return m_defaultMaterial; }
    bool isEnabled() const override;

    // Extra roots outside the mask's own subtree that it masks as well.
    std::vector<Ref<GameObject>> maskedObjects;
    const std::vector<Ref<GameObject>>& maskingRoots() const { return maskedObjects; }

    void update();
    void updateMaskingComponents();
    void updateMask();
    void updateSprites();
    void updateSprites(Transform* t);
    void ApplyToSubtree(Transform* t, StencilCompare comparison, int reference) override;

    // The mask of the nearest ancestor of t whose single masking component is enabled.
    static SpriteMask* getParentMask(Transform* t);
    static SpriteMask* updateFor(Transform* t);

    // Stencil values in use (tests; one flag per value).
    static const std::array<bool, 256>& usedStencilIds() { return s_used; }
    // What drawing `r` is cut to, from the stencil values its material carries. Draw the
    // renderer between BeginMasked and EndMasked with the value BeginMasked gave; a renderer
    // that is part of an invisible mask shape is not drawn at all (kSkip).
    enum MaskDraw { kUnmasked = 0, kClipRect = 1, kClipShape = 2, kSkip = 3 };
    static MaskDraw BeginMasked(const Renderer& r, DrawContext& ctx);
    static void EndMasked(DrawContext& ctx, MaskDraw how);
    // The mask's convex outline in its own object's space (empty for None, or a sprite
    // without ink).
    std::vector<Vector2> LocalOutline() const;
    // The mask's shape in its own object's space as convex pieces that do not overlap: the
    // rectangle, the sprite's or texture's ink by its alpha, or the custom mesh's triangles.
    ShapeClip::Region LocalPieces() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int AllocateId(int level);
    void ReleaseId();
    void ApplyMaterial(Renderer* r, StencilCompare comparison, int reference);
    MaterialPtr IndividualCopy(const MaterialPtr& shared);
    void SetUpShape();
    void PlaceVertices();

    Type m_type = Type::Rectangle;
    Vector2 m_size{100, 100};
    Vector2 m_pivot{0.5f, 0.5f};
    bool m_inverted = false;
    bool m_showMaskGraphics = false;
    bool m_setUp = false;
    int m_stencilId = 0;
    int m_level = 0;
    bool m_hasParentOverride = false;
    int m_parentOverride = 0;
    std::string m_ownerId;
    MaterialPtr m_maskMaterial;
    MaterialPtr m_defaultMaterial;
    SpritePtr m_sprite;
    TexturePtr m_texture;
    MeshPtr m_rectMesh;  // the rectangle made for Rectangle and Texture shapes
    std::map<const Material*, MaterialPtr> m_individual;
    static inline std::array<bool, 256> s_used{};
};

}  // namespace engine
