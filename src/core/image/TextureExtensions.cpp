#include "core/image/TextureExtensions.h"

#include <algorithm>

namespace tamrik {

namespace {

void Resize(engine::Texture& texture, int width, int height, bool opaque) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Scaled to fill the new size: an area average when shrinking, bilinear when growing.
    engine::Bitmap scaled = texture.image().Resized(width, height);
    if (opaque) {
        uint32_t* p = scaled.data();
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) p[i] |= 0xFF000000u;
    }
    texture.Reinitialize(width, height);
    texture.setFilterMode(engine::FilterMode::Bilinear);
    texture.SetImage(std::move(scaled));
    texture.Apply();
}

}  // namespace

void TextureExtensions::ResizePro(engine::Texture& texture, int width, int height) {
    Resize(texture, width, height, false);
}

void TextureExtensions::ResizePro(engine::Texture& texture, int width, int height, TextureFormat format,
                                  bool /*mipmaps*/) {
    Resize(texture, width, height, format == TextureFormat::RGB24);
}

}  // namespace tamrik
