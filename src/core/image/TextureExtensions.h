// Resizing a texture in place: the picture is drawn scaled into a target of the new size and
// read back into the texture (the profile pictures are scaled so that their shorter side is
// 100 pixels before they are cut square).
#pragma once

#include "engine/render/Texture.h"

namespace tamrik {

// Pixel layouts a texture can be asked for. RGB24 has no alpha: every pixel is opaque.
enum class TextureFormat : int { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class TextureExtensions {
public:
    // Keeps the texture's pixels as they are (alpha included). Sizes below 1 become 1.
    static void ResizePro(engine::Texture& texture, int width, int height);
    // To the given layout. Our textures have no mipmaps, so `mipmaps` changes nothing.
    static void ResizePro(engine::Texture& texture, int width, int height, TextureFormat format, bool mipmaps);
};

}  // namespace tamrik
