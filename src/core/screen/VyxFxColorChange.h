// Recolours a sprite or an interface image through its own copy of a hue-shift material
// (made on first use and kept): alpha, tolerance, hue shift, saturation and brightness.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace tamrik {

class VyxFxColorChange : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> CurrentSpriteRenderer;
    engine::Ref<engine::ui::Image> CurrentImage;
    // Whose shader the private copy uses.
    engine::MaterialPtr DefaultMaterial;
    float Alpha = 1.0f;
    float Tolerance = 1.0f;
    float HueShift = 360.0f;
    float Saturation = 1.0f;
    float ValueBrightness = 1.0f;

    // Stores the hue, tolerance, saturation and brightness (not the alpha), then applies them.
    void UpdateColor(float hue, float tol, float sat, float bright);
    // Applies the settings; with both a sprite and an image set, only the sprite is recoloured.
    void CallUpdate();

    const engine::MaterialPtr& tempMaterial() const { return _tempMaterial; }

    void Awake() override;

private:
    engine::MaterialPtr MakeMaterial() const;
    engine::MaterialPtr _tempMaterial;
};

}  // namespace tamrik
