#include "core/image/ImageUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CoreLinks.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"

namespace tamrik {

namespace {

constexpr LogTags kTag = LogTags::Common;

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The size a PNG or JPEG header declares, read before anything is decoded; false when the
// header gives none (the decoder then has its say).
bool DeclaredSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin()) && std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        w = BigEndian32(&b[16]);
        h = BigEndian32(&b[20]);
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return false;
            const uint8_t marker = b[i + 1];
            const size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                h = uint32_t(b[i + 5]) << 8 | b[i + 6];
                w = uint32_t(b[i + 7]) << 8 | b[i + 8];
                return true;
            }
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

void MakeOpaque(engine::Bitmap& image) {
    uint32_t* p = image.data();
    for (size_t i = 0, n = size_t(image.width()) * size_t(image.height()); i < n; ++i) p[i] |= 0xFF000000u;
}

engine::SpritePtr CentredSprite(engine::TexturePtr texture, float width, float height) {
    return engine::Sprite::Create(std::move(texture), engine::Rect{0, 0, width, height}, {0.5f, 0.5f}, 100.0f);
}

}  // namespace

bool ImageUtils::Decode(const std::vector<uint8_t>& bytes, const std::string& what, engine::Bitmap& out) {
    uint32_t w = 0, h = 0;
    if (DeclaredSize(bytes, w, h) && (w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide))) {
        LogManager::Error(kTag, "The picture {0} is too large: {1}x{2}", what, w, h);
        return false;
    }
    std::optional<engine::Bitmap> image = engine::Bitmap::LoadMemory(bytes);
    if (!image || image->empty()) {
        LogManager::Error(kTag, "The picture {0} could not be decoded", what);
        return false;
    }
    if (image->width() > kMaxImageSide || image->height() > kMaxImageSide) {
        LogManager::Error(kTag, "The picture {0} is too large: {1}x{2}", what, image->width(), image->height());
        return false;
    }
    out = std::move(*image);
    return true;
}

std::shared_ptr<engine::SkeletonData> ImageUtils::LoadSkeletonAssetFromResources(const std::string& dataAssetPath,
                                                                                const std::string& texturePath) {
    engine::TexturePtr texture = engine::Sprites::LoadTexture(texturePath);
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonData::FindMutable(dataAssetPath);
    if (!data) {
        LogManager::Error(kTag, "No skeleton data at {0}", dataAssetPath);
        return nullptr;
    }
    if (data->atlases().empty() || !data->atlases().front().primaryMaterial) {
        LogManager::Error(kTag, "The skeleton data at {0} has no atlas", dataAssetPath);
        return nullptr;
    }
    if (!texture) {
        LogManager::Error(kTag, "No skeleton texture at {0}", texturePath);
        return nullptr;
    }
    data->atlases().front().primaryMaterial->setMainTexture(std::move(texture));
    return data;
}

engine::TexturePtr ImageUtils::LoadNavigationTexture(const std::string& path) {
    engine::TexturePtr texture = engine::Sprites::LoadTexture(path);
    if (!texture) {
        LogManager::Error(kTag, "No navigation texture at {0}", path);
        return nullptr;
    }
    texture->setName("Navigation------------------------------------- " + path);
    texture->setWrapMode(engine::TextureWrapMode::Clamp);
    texture->setFilterMode(engine::FilterMode::Bilinear);
    return texture;
}

engine::TexturePtr ImageUtils::LoadBackgroundTexture(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = engine::Resources::LoadBytes(path);
    if (!bytes) {
        LogManager::Error(kTag, "No background picture at {0}", path);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(1024, 1822);
    engine::Bitmap image;
    if (Decode(*bytes, path, image)) {
        // Decoding gives the texture the picture's own size; the picture has no alpha.
        MakeOpaque(image);
        texture->SetImage(std::move(image));
    }
    texture->setName("BackgroundTexture - " + path);
    texture->setFilterMode(engine::FilterMode::Bilinear);
    texture->setWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

engine::SpritePtr ImageUtils::ResourceToSprite(const std::string& resourcePath, int width, int height) {
    std::optional<std::vector<uint8_t>> bytes = engine::Resources::LoadBytes(resourcePath);
    if (!bytes) {
        LogManager::Error(kTag, "No picture at {0}", resourcePath);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(std::max(width, 1), std::max(height, 1));
    engine::Bitmap image;
    if (Decode(*bytes, resourcePath, image)) {
        MakeOpaque(image);
        texture->SetImage(std::move(image));
    }
    texture->setName(resourcePath);
    texture->setFilterMode(engine::FilterMode::Bilinear);
    // The rectangle is the size asked for, whatever the picture's own size.
    return CentredSprite(std::move(texture), float(width), float(height));
}

engine::SpritePtr ImageUtils::AssetToSprite(const std::string& resourcePath, int width, int height) {
    if (!engine::Resources::Exists(resourcePath)) return CoreLinks::Shell().DefaultImage();
    return ResourceToSprite(resourcePath, width, height);
}

engine::SpritePtr ImageUtils::GetSpriteFromPath(const std::string& folderPath, const std::string& fileName) {
    // The name may come from ids of other players: it must stay inside the folder.
    if (fileName.empty() || fileName == "." || fileName.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        LogManager::Error(kTag, "Not a picture file name: {0}", fileName);
        return nullptr;
    }
    const std::string fullPath = folderPath + fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fullPath, ec)) return nullptr;
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        LogManager::Error(kTag, "Could not read the picture {0}", fullPath);
        return nullptr;
    }
    engine::Bitmap image;
    if (!Decode(bytes, fullPath, image)) return nullptr;
    const float w = float(image.width()), h = float(image.height());
    auto texture = std::make_shared<engine::Texture>(fileName, std::move(image));
    engine::SpritePtr sprite = CentredSprite(std::move(texture), w, h);
    sprite->setName(std::filesystem::path(folderPath).stem().string());
    return sprite;
}

}  // namespace tamrik
