/*
 * Registers one drawn sprite, a 32 x 32 disc that is white inside a dark rim, and does nothing
 * when it is already registered.
 */
#include "editor/EditorArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace tamrik {

void EditorArt::Register() {
    if (engine::Sprites::IsRegistered(kMarker)) return;
    engine::Sprites::RegisterSprite(kMarker, 32, 32, [](engine::Bitmap& img) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = float(x) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Alpha fades over the last pixel: a distance of 15 gives 0.5, stored as 127.
                const float a = std::clamp(15.5f - d, 0.0f, 1.0f);
                const uint32_t shade = d > 12.0f ? 0x40u : 0xFFu;
                img.at(x, y) = ((uint32_t(a * 255.0f) << 24) | (shade << 16) | (shade << 8) | shade);
            }
    });
}

}  // namespace tamrik
