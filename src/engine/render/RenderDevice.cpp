#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace engine {

IntRect IntRect::Intersect(const IntRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawRecording::Reset() {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
}

void DrawRecording::AddClear(const IntRect& area, Color color, const IntRect* clip) {
    Command c;
    c.kind = Command::Kind::Clear;
    // Back ends fill the area whatever the clip.
    c.clip = area;
    c.clipped = clip != nullptr;
    c.color = color;
    m_commands.push_back(std::move(c));
}

void DrawRecording::AddDraw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend, const IntRect* clip) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Command c;
    c.texture = texture;
    c.blend = blend;
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    c.firstVertex = int(m_vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(m_indices.size());
    c.indexCount = indexCount;
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    m_commands.push_back(std::move(c));
}

namespace {
// FNV-1a over bytes, 64 bits.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};
}  // namespace

uint64_t DrawRecording::Hash(size_t from, size_t to) const {
    Fnv f;
    to = std::min(to, m_commands.size());
    for (size_t i = from; i < to; ++i) {
        const Command& c = m_commands[i];
        f.Value(uint8_t(c.kind));
        f.Value(uint8_t(c.blend));
        f.Value(uint8_t(c.clipped));
        if (c.clipped || c.kind == Command::Kind::Clear) f.Value(c.clip);
        if (c.kind == Command::Kind::Clear) {
            f.Value(c.color);
            continue;
        }
        const uint64_t tex[2] = {c.texture ? c.texture->id() : 0, c.texture ? c.texture->version() : 0};
        f.Value(tex);
        for (int k = 0; k < c.vertexCount; ++k) {
            const DrawVertex& v = m_vertices[size_t(c.firstVertex + k)];
            const float xyuv[4] = {v.x, v.y, v.u, v.v};
            const uint8_t rgba[4] = {v.r, v.g, v.b, v.a};
            f.Value(xyuv);
            f.Value(rgba);
        }
        f.Bytes(m_indices.data() + c.firstIndex, size_t(c.indexCount) * sizeof(int));
    }
    return f.h;
}

void DrawRecording::Replay(RenderDevice& device, size_t from, size_t to) const {
    to = std::min(to, m_commands.size());
    bool clipped = false;
    IntRect clip;
    device.SetClip(nullptr);
    for (size_t i = from; i < to; ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Clear) {
            device.Clear(c.clip, c.color);
            clipped = false;  // a clear leaves the device unclipped
            continue;
        }
        if (c.clipped != clipped || (c.clipped && !(c.clip == clip))) {
            device.SetClip(c.clipped ? &c.clip : nullptr);
            clipped = c.clipped;
            clip = c.clip;
        }
        device.Draw(c.texture, m_vertices.data() + c.firstVertex, c.vertexCount, m_indices.data() + c.firstIndex,
                    c.indexCount, c.blend);
    }
    if (clipped) device.SetClip(nullptr);
}

void RenderDevice::DrawLayer(uint64_t, const IntRect& area, Color clear, const DrawRecording& recording, size_t from,
                             size_t to, bool) {
    Clear(area, clear);
    recording.Replay(*this, from, to);
    ++m_stats.layersRedrawn;
}

}  // namespace engine
