// Textures: a picture the back ends draw from. Drawn textures make their pixels on first use
// (a headless run that never rasterises never makes them). Changes bump a version so that a
// back end re-uploads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture {
public:
    using Generator = std::function<Bitmap()>;

    // A blank (transparent) texture of the given size.
    Texture(int width, int height);
    Texture(std::string name, Bitmap image);
    // Pixels made by `generator` on first use; it must give a width x height image.
    Texture(std::string name, int width, int height, Generator generator);

    static std::shared_ptr<Texture> Create(std::string name, Bitmap image) {
        return std::make_shared<Texture>(std::move(name), std::move(image));
    }

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }
    bool hasPixels() const { return m_made; }
    // What names these pixels in the art cache (drawn art: its name, size and drawing), so
    // that copies made from them can be kept too; empty for pixels changed at run time.
    const std::string& artKey() const { return m_artKey; }
    void setArtKey(std::string key) { m_artKey = std::move(key); }

    // The pixels (made now if still pending).
    const Bitmap& image();
    // Makes the pixels of those of `textures` still pending, several at once on worker
    // threads: a frame's art is made side by side before it is drawn, not one picture after
    // another. A generator draws into a picture of its own and must touch nothing shared; the
    // textures themselves change only on the calling thread, once all are made.
    static void MakeAll(const std::vector<Texture*>& textures);
    // Replaces the pixels (and the size).
    void SetImage(Bitmap image);
    // Pixel access with y counted from the bottom row, as the game's texture code expects.
    Color GetPixel(int x, int y);
    void SetPixel(int x, int y, Color c);
    // Bilinear sample at normalised coordinates (u right, v up).
    Color GetPixelBilinear(float u, float v);
    // Makes SetPixel changes visible to the back ends.
    void Apply() { ++m_version; }
    // Drops the pixels and makes a blank texture of the new size.
    void Reinitialize(int width, int height);

    FilterMode filterMode() const { return m_filter; }
    void setFilterMode(FilterMode f) { m_filter = f; }
    TextureWrapMode wrapMode() const { return m_wrap; }
    void setWrapMode(TextureWrapMode w) { m_wrap = w; }

    // Roll frames: the texture is `count` equal columns, and a material's texture offset x
    // picks one (frame = fraction of the offset x count).
    int frameCount() const { return m_frames; }
    void setFrameCount(int count) { m_frames = count < 1 ? 1 : count; }

private:
    void Make();
    // Takes a generator's picture (none and a log line when it failed: `failure` is set).
    void Adopt(Bitmap made, const std::string* failure);
    std::string m_name;
    std::string m_artKey;
    int m_width = 0;
    int m_height = 0;
    Bitmap m_image;
    Generator m_generator;
    bool m_made = false;
    uint64_t m_id;
    uint64_t m_version = 1;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Clamp;
    int m_frames = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
