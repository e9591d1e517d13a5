/*
 * Holds a picture whose pixels exist from construction or come from a generator when something
 * first reads them. Readers go through Make, which runs the generator and passes the result to
 * Adopt, where it becomes the texture's own. MakeAll runs several generators in parallel but
 * adopts on the calling thread. The size is known before the pixels are, and Adopt holds the
 * picture to it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/Debug.h"
#include "engine/render/SideBySide.h"

namespace engine {

namespace {
uint64_t NextTextureId() {
    // Back ends key their copies by id, so ids must differ even between textures constructed on
    // different threads.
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

namespace {
// A generator's picture, or none and the reason when it threw.
Bitmap RunGenerator(const Texture::Generator& generator, std::string& failure, bool& failed) {
    try {
        return generator();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
        return Bitmap();
    }
}
}  // namespace

void Texture::Make() {
    if (m_made) return;
    if (!m_generator) {
        Adopt(std::move(m_image), nullptr);
        return;
    }
    std::string failure;
    bool failed = false;
    Bitmap made = RunGenerator(m_generator, failure, failed);
    Adopt(std::move(made), failed ? &failure : nullptr);
}

void Texture::Adopt(Bitmap made, const std::string* failure) {
    m_made = true;
    // Dropping the generator frees what it captured; with m_made set, a failed drawing is not
    // tried again.
    m_generator = nullptr;
    if (failure) {
        Debug::LogError("Drawing the texture " + m_name + " failed: " + *failure);
        made = Bitmap();
    }
    m_image = std::move(made);
    if (m_image.width() != m_width || m_image.height() != m_height) {
        if (!m_image.empty())
            Debug::LogWarning("The texture " + m_name + " was drawn at the wrong size; resampled");
        // An empty picture, failed or not, becomes a blank one of the declared size, so width()
        // and height() stay true.
        m_image = m_image.empty() ? Bitmap(m_width, m_height) : m_image.Resized(m_width, m_height);
    }
}

void Texture::MakeAll(const std::vector<Texture*>& textures) {
    std::vector<Texture*> pending;
    // A texture listed twice is queued once; otherwise its generator would run twice and the
    // second result would be adopted over the first.
    for (Texture* t : textures)
        if (t && !t->m_made && t->m_generator && std::find(pending.begin(), pending.end(), t) == pending.end())
            pending.push_back(t);
    if (pending.size() < 2) {
        for (Texture* t : pending) t->Make();
        return;
    }
    std::vector<Bitmap> made(pending.size());
    std::vector<std::string> failures(pending.size());
    // Chars rather than bools: vector<bool> packs its flags into shared words, so workers writing
    // neighbouring entries would race.
    std::vector<char> failed(pending.size(), 0);
    std::atomic<size_t> next{0};
    // A few makers (the calling thread one of them), each taking the next picture still to make.
    RunSideBySide(int(std::min(pending.size(), PaintersAtOnce())), [&](int) {
        // The atomic counter gives each index to one worker, so no two write the same slot.
        for (size_t i = next++; i < pending.size(); i = next++) {
            bool threw = false;
            made[i] = RunGenerator(pending[i]->m_generator, failures[i], threw);
            failed[i] = threw ? 1 : 0;
        }
    });
    for (size_t i = 0; i < pending.size(); ++i) pending[i]->Adopt(std::move(made[i]), failed[i] ? &failures[i] : nullptr);
}

const Bitmap& Texture::image() {
    Make();
    return m_image;
}

void Texture::SetImage(Bitmap image) {
    m_generator = nullptr;
    // The old key names the old pixels; keeping it would let cached copies of them stand for the
    // new image.
    m_artKey.clear();
    m_made = true;
    m_width = image.width();
    m_height = image.height();
    m_image = std::move(image);
    ++m_version;
}

Color Texture::GetPixel(int x, int y) {
    Make();
    // Bitmap rows count from the top: with height 64, y 0 reads row 63.
    return m_image.GetColor(x, m_height - 1 - y);
}

void Texture::SetPixel(int x, int y, Color c) {
    // Pending pixels are made first, or a later Make would overwrite this change.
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
