/*
 * Hands fixed neutral values to the colour script, or does nothing without one.
 */
#include "app/SceneLoadingBackground.h"

#include "core/screen/VyxFxColorChange.h"

namespace tamrik {

void SceneLoadingBackground::ArrangeForLevelButtonType() {
    if (ColorChangeScript) ColorChangeScript->UpdateColor(0.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace tamrik
