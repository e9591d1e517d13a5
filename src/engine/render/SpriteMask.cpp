#include "engine/render/SpriteMask.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

const char* TypeName(SpriteMask::Type t) {
    switch (t) {
        case SpriteMask::Type::Rectangle: return "Rectangle";
        case SpriteMask::Type::Sprite: return "Sprite";
        case SpriteMask::Type::Texture: return "Texture";
        case SpriteMask::Type::CustomMesh: return "CustomMesh";
        case SpriteMask::Type::None: return "None";
    }
    return "Unknown";
}

// The masking component on t when it carries exactly one.
SpriteMaskingComponent* SingleMaskingComponent(Transform* t) {
    auto all = t->gameObject()->GetComponents<SpriteMaskingComponent>();
    return all.size() == 1 ? all.front() : nullptr;
}

MaterialPtr* MaterialSlot(Renderer* r) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) return const_cast<MaterialPtr*>(&s->sharedMaterial());
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) return const_cast<MaterialPtr*>(&m->sharedMaterial());
    return nullptr;
}

void SetMaterial(Renderer* r, MaterialPtr m) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) s->setSharedMaterial(std::move(m));
    else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) mr->setSharedMaterial(std::move(m));
}

}  // namespace

void SpriteMaskingComponent::ApplyToSubtree(Transform* t, StencilCompare comparison, int reference) {
    if (owner) owner->ApplyToSubtree(t, comparison, reference);
}

bool SpriteMaskingComponent::isEnabled() const { return owner && owner->alive() && owner->enabled(); }

SpriteMask::SpriteMask() { owner = this; }

bool SpriteMask::isEnabled() const { return alive() && enabled(); }

int SpriteMask::AllocateId(int level) {
    const int base = 128 >> level;
    for (int i = 0; i < kIdsPerLevel; ++i) {
        if (!s_used[size_t(base + i)]) {
            s_used[size_t(base + i)] = true;
            return base + i;
        }
    }
    return -1;
}

void SpriteMask::ReleaseId() {
    if (m_stencilId > 0) s_used[size_t(m_stencilId)] = false;
    m_stencilId = 0;
}

void SpriteMask::Awake() {
    m_ownerId = std::to_string(GetInstanceID());
    m_maskMaterial = std::make_shared<Material>("SpriteMask/Mask");
    m_maskMaterial->setName("SpriteMask/Mask OWNER_ID:" + m_ownerId);
    m_maskMaterial->SetFloat("_ColorMask", m_showMaskGraphics ? 15.0f : 0.0f);
    m_defaultMaterial = std::make_shared<Material>("SpriteMask/Default");
    m_defaultMaterial->setName("SpriteMask/Default OWNER_ID:" + m_ownerId);
    m_defaultMaterial->SetFloat("_Stencil", 0);
    m_defaultMaterial->SetFloat("_StencilComp", float(StencilCompare::Always));
}

void SpriteMask::Start() {
    m_setUp = true;
    update();
}

void SpriteMask::OnEnable() {
    m_hasParentOverride = false;
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->setEnabled(true);
    if (m_setUp) update();
}

void SpriteMask::OnDisable() {
    ReleaseId();
    if (!alive() || !gameObject()->activeInHierarchy()) return;
    // Only the component was switched off: the content follows the mask above, or draws
    // unmasked when there is none.
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->setEnabled(false);
    SpriteMask* above = getParentMask(transform());
    m_hasParentOverride = above != nullptr;
    m_parentOverride = above ? above->stencilId() : 0;
    updateSprites();
    updateMaskingComponents();
}

void SpriteMask::OnDestroy() { ReleaseId(); }

void SpriteMask::setType(Type t) {
    if (t == m_type && m_setUp) return;
    m_type = t;
}

Vector2 SpriteMask::size() const {
    return m_type == Type::Rectangle || m_type == Type::Texture ? m_size : Vector2{0, 0};
}

void SpriteMask::setSize(Vector2 s) {
    m_size = s;
    if (m_type != Type::Rectangle && m_type != Type::Texture)
        Debug::LogWarning(std::string("Size change not supported on mask type: ") + TypeName(m_type));
}

Vector2 SpriteMask::pivot() const {
    return m_type == Type::Rectangle || m_type == Type::Texture ? m_pivot : Vector2{0, 0};
}

void SpriteMask::setPivot(Vector2 p) {
    m_pivot = p;
    if (m_type != Type::Rectangle && m_type != Type::Texture)
        Debug::LogWarning(std::string("Pivot change not supported on mask type: ") + TypeName(m_type));
}

void SpriteMask::setInverted(bool v) {
    if (v == m_inverted) return;
    m_inverted = v;
    updateSprites();
}

void SpriteMask::setShowMaskGraphics(bool v) {
    if (v == m_showMaskGraphics) return;
    m_showMaskGraphics = v;
    if (m_maskMaterial) m_maskMaterial->SetFloat("_ColorMask", v ? 15.0f : 0.0f);
}

void SpriteMask::update() {
    updateMask();
    updateSprites(transform());
    updateMaskingComponents();
}

void SpriteMask::updateMaskingComponents() {
    for (Ref<GameObject>& entry : maskedObjects) {
        if (!entry) continue;
        auto all = entry->GetComponents<SpriteMaskingComponent>();
        SpriteMaskingComponent* c = all.size() == 1 ? all.front() : nullptr;
        if (c == this) {
            entry = nullptr;  // the mask's own object is masked through its subtree already
            continue;
        }
        if (all.empty()) {
            entry->AddComponent<SpriteMaskingComponent>()->owner = this;
        } else if (c && !c->owner) {
            c->owner = this;
        } else if (!c || c->owner != this) {
            continue;  // another mask's root
        }
        updateSprites(entry->transform());
    }
    std::erase_if(maskedObjects, [](const Ref<GameObject>& e) { return !e; });
}

void SpriteMask::updateMask() {
    if (!m_setUp) return;
    ReleaseId();
    int level = 0;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (SpriteMaskingComponent* c = SingleMaskingComponent(t); c && c->isEnabled()) ++level;
    if (level > kMaxLevels) {
        Debug::LogError("Maximum number of mask levels has been exceeded: max=" + std::to_string(kMaxLevels) +
                        " current=" + std::to_string(level));
        level = kMaxLevels;
    }
    m_level = level;
    int id = AllocateId(level);
    if (id < 0) {
        Debug::LogError("Maximum number of mask per levels has been exceeded: " + std::to_string(kIdsPerLevel));
        id = 0;
    }
    m_stencilId = id;
    m_maskMaterial->setRenderQueue(maskRenderQueue());
    m_maskMaterial->SetFloat("_Stencil", float(id));
    m_maskMaterial->SetFloat("_StencilComp", float(isRoot() ? StencilCompare::Always : StencilCompare::Less));
    m_maskMaterial->SetFloat("_StencilReadMask", float(isRoot() ? 255 : (255 >> (level - 1))));
}

void SpriteMask::updateSprites() { updateSprites(transform()); }

void SpriteMask::updateSprites(Transform* t) {
    if (!m_setUp) return;
    int reference;
    StencilCompare comparison;
    if (m_hasParentOverride) {
        reference = m_parentOverride;
        comparison = isEnabled() && m_inverted ? StencilCompare::Less : StencilCompare::Equal;
    } else {
        reference = m_stencilId;
        if (!isEnabled()) comparison = StencilCompare::Always;
        else if (m_inverted) comparison = isRoot() ? StencilCompare::NotEqual : StencilCompare::Less;
        else comparison = StencilCompare::Equal;
    }
    ApplyToSubtree(t, comparison, reference);
}

void SpriteMask::ApplyMaterial(Renderer* r, StencilCompare comparison, int reference) {
    MaterialPtr* slot = MaterialSlot(r);
    if (!slot) return;
    MaterialPtr m = *slot;
    if (!m || !m->HasProperty("_Stencil") || !m->HasProperty("_StencilComp")) {
        m = m_defaultMaterial;
        SetMaterial(r, m);
    }
    m->setRenderQueue(spriteRenderQueue());
    m->SetFloat("_Stencil", float(reference));
    m->SetFloat("_StencilComp", float(comparison));
}

void SpriteMask::ApplyToSubtree(Transform* t, StencilCompare comparison, int reference) {
    GameObject* go = t->gameObject();
    if (go->GetComponent<SkipMasking>()) return;
    if (go->GetComponent<SpriteMaskingPart>()) {
        if (Renderer* r = go->GetComponent<Renderer>()) SetMaterial(r, m_maskMaterial);
        return;
    }
    bool ownRenderer = true;
    if (SpriteMaskingComponent* c = SingleMaskingComponent(t)) {
        if (c == this) {
            ownRenderer = false;
        } else if (c->owner != this) {
            if (auto* other = dynamic_cast<SpriteMask*>(c)) {
                if (other->isEnabled()) {
                    other->update();
                    return;
                }
                ownRenderer = false;
            } else if (c->isEnabled()) {
                return;
            }
        }
    }
    if (ownRenderer)
        if (Renderer* r = go->GetComponent<Renderer>()) ApplyMaterial(r, comparison, reference);
    for (int i = 0; i < t->childCount(); ++i) ApplyToSubtree(t->GetChild(i), comparison, reference);
}

SpriteMask* SpriteMask::getParentMask(Transform* t) {
    for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (SpriteMaskingComponent* c = SingleMaskingComponent(p); c && c->isEnabled()) return c->owner;
    return nullptr;
}

SpriteMask* SpriteMask::updateFor(Transform* t) {
    SpriteMask* mask = getParentMask(t);
    if (mask) mask->updateSprites(t);
    return mask;
}

bool SpriteMask::ClipFor(const Renderer& r, const DrawContext& ctx, IntRect& out) {
    MaterialPtr* slot = MaterialSlot(const_cast<Renderer*>(&r));
    if (!slot || !*slot || !(*slot)->HasProperty("_StencilComp")) return false;
    const MaterialPtr& m = *slot;
    if (int(m->GetFloat("_StencilComp")) != int(StencilCompare::Equal)) return false;
    const int reference = int(m->GetFloat("_Stencil"));
    if (reference <= 0) return false;
    for (SpriteMask* mask : Registry()) {
        if (!mask->alive() || !mask->isEnabled() || mask->stencilId() != reference) continue;
        if (mask->type() != Type::Rectangle || !mask->gameObject()->activeInHierarchy()) return false;
        const Vector2 s = mask->m_size, p = mask->m_pivot;
        out = DrawContext::PixelBounds(ctx.ModelView(mask->transform()->localToWorldMatrix()),
                                       Rect{-p.x * s.x, -p.y * s.y, s.x, s.y});
        return true;
    }
    return false;
}

}  // namespace engine
