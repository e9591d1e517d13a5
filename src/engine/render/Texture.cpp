#include "engine/render/Texture.h"

#include <atomic>

#include "engine/Debug.h"

namespace engine {

namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height)
    : m_name("Texture"), m_width(std::max(0, width)), m_height(std::max(0, height)), m_image(m_width, m_height),
      m_made(true), m_id(NextTextureId()) {}

Texture::Texture(std::string name, Bitmap image)
    : m_name(std::move(name)), m_width(image.width()), m_height(image.height()), m_image(std::move(image)), m_made(true),
      m_id(NextTextureId()) {}

Texture::Texture(std::string name, int width, int height, Generator generator)
    : m_name(std::move(name)), m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_generator(std::move(generator)), m_id(NextTextureId()) {}

void Texture::Make() {
    if (m_made) return;
    m_made = true;
    if (m_generator) {
        try {
            m_image = m_generator();
        } catch (const std::exception& e) {
            Debug::LogError("Drawing the texture " + m_name + " failed: " + e.what());
            m_image = Bitmap();
        }
        m_generator = nullptr;
    }
    if (m_image.width() != m_width || m_image.height() != m_height) {
        if (!m_image.empty())
            Debug::LogWarning("The texture " + m_name + " was drawn at the wrong size; resampled");
        m_image = m_image.empty() ? Bitmap(m_width, m_height) : m_image.Resized(m_width, m_height);
    }
}

const Bitmap& Texture::image() {
    Make();
    return m_image;
}

void Texture::SetImage(Bitmap image) {
    m_generator = nullptr;
    m_artKey.clear();
    m_made = true;
    m_width = image.width();
    m_height = image.height();
    m_image = std::move(image);
    ++m_version;
}

Color Texture::GetPixel(int x, int y) {
    Make();
    return m_image.GetColor(x, m_height - 1 - y);
}

void Texture::SetPixel(int x, int y, Color c) {
    Make();
    m_artKey.clear();
    int row = m_height - 1 - y;
    if (x < 0 || row < 0 || x >= m_width || row >= m_height) return;
    m_image.at(x, row) = Bitmap::Pack(c);
}

Color Texture::GetPixelBilinear(float u, float v) {
    Make();
    return m_image.SampleBilinear(u, 1.0f - v);
}

void Texture::Reinitialize(int width, int height) { SetImage(Bitmap(width, height)); }

}  // namespace engine
