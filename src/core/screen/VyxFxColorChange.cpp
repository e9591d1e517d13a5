/*
 * Awake and UpdateColor both end in CallUpdate, which makes the material if needed and writes all
 * five settings to it.
 */
#include "core/screen/VyxFxColorChange.h"

namespace tamrik {

void VyxFxColorChange::Awake() { CallUpdate(); }

void VyxFxColorChange::UpdateColor(float hue, float tol, float sat, float bright) {
    HueShift = hue;
    Tolerance = tol;
    Saturation = sat;
    ValueBrightness = bright;
    CallUpdate();
}

engine::MaterialPtr VyxFxColorChange::MakeMaterial() const {
    // Takes only the shader from DefaultMaterial, not its property values.
    return std::make_shared<engine::Material>(DefaultMaterial ? DefaultMaterial->shader() : std::string("Sprites/Default"));
}

void VyxFxColorChange::CallUpdate() {
    if (engine::SpriteRenderer* sprite = CurrentSpriteRenderer.get(); sprite && !_tempMaterial) {
        _tempMaterial = MakeMaterial();
        sprite->setSharedMaterial(_tempMaterial);
    }
    // A material made for the sprite above makes this test fail.
    if (engine::ui::Image* image = CurrentImage.get(); image && !_tempMaterial) {
        _tempMaterial = MakeMaterial();
        image->setMaterial(_tempMaterial);
    }
    if (!_tempMaterial) return;
    // The shader gets the inverse: an Alpha of 0.25 is written as 0.75.
    _tempMaterial->SetFloat("_Alpha", 1.0f - Alpha);
    _tempMaterial->SetFloat("_Tolerance", Tolerance);
    _tempMaterial->SetFloat("_HueShift", HueShift);
    _tempMaterial->SetFloat("_Sat", Saturation);
    _tempMaterial->SetFloat("_Val", ValueBrightness);
}

}  // namespace tamrik
