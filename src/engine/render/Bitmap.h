// A picture in memory: 32-bit pixels 0xAARRGGBB with straight (not premultiplied) alpha,
// row 0 at the top. Procedural art, text and screenshots are made of these; textures hold one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    uint32_t* data() { return m_pixels.data(); }
    const uint32_t* data() const { return m_pixels.data(); }
    uint32_t& at(int x, int y) { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    // Out-of-range reads give transparent black.
    uint32_t Get(int x, int y) const;
    Color GetColor(int x, int y) const;
    void Fill(uint32_t argb);

    // Draws `src` with its top-left corner at (dx, dy), blending source-over.
    void Blend(const Bitmap& src, int dx, int dy);
    // Source-over of one pixel with a coverage factor in 0..1.
    void BlendPixel(int x, int y, Color c, float coverage);
    // Copies a rectangle out (clipped to the image).
    Bitmap Crop(int x, int y, int w, int h) const;
    // A resampled copy: an area average when shrinking, bilinear when growing; alpha-weighted
    // so that transparent pixels do not darken the edges.
    Bitmap Resized(int w, int h) const;
    // Bilinear sample at normalised coordinates (u right, v down), clamped at the edges.
    Color SampleBilinear(float u, float v) const;
    // Every pixel's alpha multiplied.
    void MultiplyAlpha(float f);

    // PNG files through SDL_image; none on failure (logged).
    static std::optional<Bitmap> LoadFile(const std::string& file);
    static std::optional<Bitmap> LoadMemory(const std::vector<uint8_t>& bytes);
    bool SavePNG(const std::string& file) const;
    // The picture as PNG file bytes (empty on failure, logged).
    std::vector<uint8_t> EncodePNG() const;

    static uint32_t Pack(Color c);
    static Color Unpack(uint32_t argb);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace engine
