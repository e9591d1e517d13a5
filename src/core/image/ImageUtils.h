// Textures and sprites from encoded pictures (PNG or JPEG): in resources, or in files on the
// device such as downloaded profile pictures. Pictures that do not decode, or that are larger
// than kMaxImageSide on a side, are refused with a log line.
#pragma once

#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/StaticState.h"

namespace tamrik {

class ImageUtils {
public:
    static constexpr int kMaxImageSide = 4096;

    // The skeleton registered under the data path, its first atlas's primary material now
    // showing the texture resource at the texture path (loaded first). None, with a log line,
    // when there is no such skeleton, it has no atlas, or the texture is missing.
    static std::shared_ptr<engine::SkeletonData> LoadSkeletonAssetFromResources(const std::string& dataAssetPath,
                                                                                const std::string& texturePath);

    // The texture resource at the path, clamped and bilinear, renamed for the navigation; none
    // (with a log line) when there is no such texture.
    static engine::TexturePtr LoadNavigationTexture(const std::string& path);
    // A new texture decoded from the bytes of the resource at the path; the caller owns it.
    // None when the resource is missing; a blank 1024 x 1822 texture when it does not decode.
    static engine::TexturePtr LoadBackgroundTexture(const std::string& path);
    // A sprite over (0, 0, width, height) of the picture in the resource, centred, 100 pixels
    // per unit, without alpha. None when the resource is missing.
    static engine::SpritePtr ResourceToSprite(const std::string& resourcePath, int width, int height);
    // As ResourceToSprite, but a missing resource gives the shared default sprite.
    static engine::SpritePtr AssetToSprite(const std::string& resourcePath, int width, int height);
    // The picture in the file `fileName` of the folder, as a sprite over all of it, named
    // after the folder's last part; none when there is no such file, it cannot be read or
    // does not decode, or the name is not a plain file name (no separators, no "..").
    static engine::SpritePtr GetSpriteFromPath(const std::string& folderPath, const std::string& fileName);

    // Decodes a picture; false (with a log line naming `what`) when it cannot be used.
    static bool Decode(const std::vector<uint8_t>& bytes, const std::string& what, engine::Bitmap& out);
};

}  // namespace tamrik
