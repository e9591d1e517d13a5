// The transition overlay's background: recoloured for the scene change.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class VyxFxColorChange;

class SceneLoadingBackground : public engine::Component {
public:
    engine::Ref<VyxFxColorChange> ColorChangeScript;

    // The background's own colours: no hue shift, full tolerance, saturation and brightness.
    void ArrangeForLevelButtonType();
};

}  // namespace tamrik
