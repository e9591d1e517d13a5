// The looks the game's titles and reward texts share, made of the text effects: dialog titles
// in a two-colour gradient with a thick outline, banner titles bent into an arch, reward
// amounts with a dark outline that pop in character by character when they appear.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class TM_WaveScale;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace tamrik {

class TextLooks {
public:
    // Light green at the top to green at the bottom, with a dark green outline and drop copies.
    static void GradientTitle(engine::ui::Text* text);
    // Bends the text along an arch whose middle stands `lift` canvas units above its ends.
    static void Arched(engine::ui::Text* text, float lift);
    // A four-way outline in `color` of `width` canvas units, and a drop copy below it.
    static void Outlined(engine::ui::Text* text, engine::Color32 color, float width, bool dropCopy = true);
    // Pops the characters in one after another each time the text's object becomes active.
    static engine::TM_WaveScale* PopInWhenShown(engine::ui::Text* text);
};

// Starts the pop-in of the text on its object whenever the object becomes active.
class PopInOnEnable : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace tamrik
