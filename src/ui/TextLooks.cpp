/*
 * Each look is made by adding effect components to the text's own object and filling in their
 * settings; a null text is ignored. Since every call adds components, a look is meant to be
 * applied once per text.
 */
#include "ui/TextLooks.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/render/TextEffects.h"

namespace tamrik {

using engine::Color32;
using engine::ui::Text;

void TextLooks::GradientTitle(Text* text) {
    if (!text) return;
    auto* g = text->gameObject()->AddComponent<engine::TextColor3Qoh>();
    g->settings.effectColor = {46, 78, 22, 255};
    g->settings.effectDistance = {2, -2};
    g->settings.useGraphicAlpha = true;
    // A short drop: the text stays readable at every size the dialogs use.
    g->settings.shadowPosList = {{0, 0}, {0, -3}, {0, -3}};
}

void TextLooks::Arched(Text* text, float lift) {
    if (!text) return;
    auto* c = text->gameObject()->AddComponent<engine::TextCurver>();
    // The curve runs from 0 through 1 at the middle back to 0, so a lift of 30 raises the middle
    // by 30 and leaves the ends in place.
    c->VertexCurve = engine::AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    c->CurveScale = lift;
}

void TextLooks::Outlined(Text* text, Color32 color, float width, bool dropCopy) {
    if (!text) return;
    auto* o = text->gameObject()->AddComponent<engine::OutLineQoh>();
    o->settings.effectColor = color;
    o->settings.effectDistance = {width, -width};
    o->settings.offsets = dropCopy ? std::vector<engine::Vector2>{{0, 0}, {0, -6}} : std::vector<engine::Vector2>{{0, 0}};
}

engine::TM_WaveScale* TextLooks::PopInWhenShown(Text* text) {
    if (!text) return nullptr;
    auto* w = text->gameObject()->AddComponent<engine::TM_WaveScale>();
    // No bend: the characters grow where they stand.
    w->VertexCurve2 = engine::AnimationCurve::Linear(0, 0, 1, 0);
    // Added after the wave component, because OnEnable looks that up on the object and does
    // nothing without it.
    text->gameObject()->AddComponent<PopInOnEnable>();
    // A text that is already visible starts now; a hidden one waits until its object is activated.
    if (text->gameObject()->activeInHierarchy()) w->Animate();
    return w;
}

void PopInOnEnable::OnEnable() {
    if (auto* w = gameObject()->GetComponent<engine::TM_WaveScale>()) w->Animate();
}

}  // namespace tamrik
