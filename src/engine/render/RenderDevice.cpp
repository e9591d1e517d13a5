/*
 * Stores draw and clear commands in a list, with the vertices and indices of the draws packed end
 * to end in two shared arrays, and later hashes, measures, copies or replays a range of them. A
 * draw holds offsets into those arrays while its indices count from its own first vertex, so
 * copying it elsewhere means changing two offsets and no index. An end of range past the last
 * command is cut back to it. The plain layer drawing clears an area and replays a range over it.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Rectangles that don't meet give a width or height of 0, never a negative one: x 0, w 10 against
// x 20, w 5 gives x0 = 20 and x1 = 10, and so w = 0.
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

// Copies the vertices and indices, so the caller's arrays may go once this returns. A draw without
// vertices or without indices leaves no command.
void DrawRecording::AddDraw(const TexturePtr& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend, const IntRect* clip) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Command c;
    c.texture = texture;
    c.blend = blend;
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    // The offsets are taken before the inserts below, while the array sizes still mark where this
    // draw's data will begin.
    c.firstVertex = int(m_vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(m_indices.size());
    c.indexCount = indexCount;
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    m_commands.push_back(std::move(c));
}

void DrawRecording::Append(const DrawRecording& other, size_t from, size_t to) {
    to = std::min(to, other.m_commands.size());
    for (size_t i = from; i < to; ++i) {
        Command c = other.m_commands[i];
        if (c.kind == Command::Kind::Draw) {
            const int v0 = int(m_vertices.size()), i0 = int(m_indices.size());
            m_vertices.insert(m_vertices.end(), other.m_vertices.begin() + c.firstVertex,
                              other.m_vertices.begin() + c.firstVertex + c.vertexCount);
            m_indices.insert(m_indices.end(), other.m_indices.begin() + c.firstIndex,
                             other.m_indices.begin() + c.firstIndex + c.indexCount);
            c.firstVertex = v0;
            c.firstIndex = i0;
        }
        m_commands.push_back(std::move(c));
    }
}

namespace {
// A box grown by a pixel on every side: rounding in the back ends may reach that far.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Rect& r) const { return x1 >= r.xMin() && x0 <= r.xMax() && y1 >= r.yMin() && y0 <= r.yMax(); }
};
Box ClearBox(const IntRect& a) { return {float(a.x) - 1, float(a.y) - 1, float(a.x + a.w) + 1, float(a.y + a.h) + 1}; }
}  // namespace

// The clip of a draw is ignored, so the box can be larger than what shows. A single clear at 10,
// 20 of 30 by 40 gives the box 9, 19 to 41, 61 and so the rect 9, 19, 32, 42.
Rect DrawRecording::Bounds(size_t from, size_t to) const {
    to = std::min(to, m_commands.size());
    bool any = false;
    Box b;
    auto add = [&](const Box& k) {
        // The first box replaces the zeros in `b`; merging with them would stretch the result to
        // the origin.
        if (!any) {
            b = k;
            any = true;
            return;
        }
        b = {std::min(b.x0, k.x0), std::min(b.y0, k.y0), std::max(b.x1, k.x1), std::max(b.y1, k.y1)};
    };
    for (size_t i = from; i < to; ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Clear) {
            add(ClearBox(c.clip));
            continue;
        }
        for (int k = 0; k < c.indexCount; ++k) {
            const int at = m_indices[size_t(c.firstIndex + k)];
            // An index outside the draw's vertices adds nothing here, unlike in Touches, which
            // answers yes to it.
            if (at < 0 || at >= c.vertexCount) continue;
            const DrawVertex& v = m_vertices[size_t(c.firstVertex + at)];
            add({v.x - 1, v.y - 1, v.x + 1, v.y + 1});
        }
    }
    if (!any) return {0, 0, 0, 0};
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

bool DrawRecording::Touches(size_t from, size_t to, const std::vector<Rect>& boxes) const {
    if (boxes.empty()) return false;
    to = std::min(to, m_commands.size());
    auto hits = [&](const Box& k) {
        for (const Rect& r : boxes)
            if (k.Overlaps(r)) return true;
        return false;
    };
    for (size_t i = from; i < to; ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Clear) {
            if (hits(ClearBox(c.clip))) return true;
            continue;
        }
        // Whole triangles only: of 7 indices, those at 0 to 5 make two triangles and the last is
        // left out.
        for (int k = 0; k + 3 <= c.indexCount; k += 3) {
            Box t;
            bool first = true;
            for (int j = 0; j < 3; ++j) {
                int at = m_indices[size_t(c.firstIndex + k + j)];
                // A broken index is taken as touching everything.
                if (at < 0 || at >= c.vertexCount) return true;
                const DrawVertex& v = m_vertices[size_t(c.firstVertex + at)];
                if (first) {
                    t = {v.x, v.y, v.x, v.y};
                    first = false;
                } else {
                    t = {std::min(t.x0, v.x), std::min(t.y0, v.y), std::max(t.x1, v.x), std::max(t.y1, v.y)};
                }
            }
            t = {t.x0 - 1, t.y0 - 1, t.x1 + 1, t.y1 + 1};
            if (hits(t)) return true;
        }
    }
    return false;
}

namespace {
// FNV-1a over bytes, 64 bits.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of `v`, so it suits only types without padding, whose bytes could
    // differ between equal values.
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};
}  // namespace

// Adds to `out` without emptying it, and a texture used by several commands is added once for
// each.
void DrawRecording::PendingTextures(size_t from, size_t to, std::vector<Texture*>& out) const {
    for (size_t i = from; i < to && i < m_commands.size(); ++i)
        if (Texture* t = m_commands[i].texture.get(); t && !t->hasPixels()) out.push_back(t);
}

// Offsets into the shared arrays stay out of the hash, so the same commands hash alike wherever
// they sit in a recording.
uint64_t DrawRecording::Hash(size_t from, size_t to) const {
    Fnv f;
    to = std::min(to, m_commands.size());
    for (size_t i = from; i < to; ++i) {
        const Command& c = m_commands[i];
        f.Value(uint8_t(c.kind));
        f.Value(uint8_t(c.blend));
        f.Value(uint8_t(c.clipped));
        // The clip of an unclipped draw means nothing and is left out; a clear keeps its area
        // there, so it counts either way.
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
        // SetClip is called just when the clip in force changes; two draws in a row with the same
        // clip share one call.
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

// Keeps no picture, so the layer number and the redraw flag go unused and each call draws afresh.
// The clear comes first, since it would wipe what the recording draws.
void RenderDevice::DrawLayer(uint64_t, const IntRect& area, Color clear, const DrawRecording& recording, size_t from,
                             size_t to, bool) {
    Clear(area, clear);
    recording.Replay(*this, from, to);
    ++m_stats.layersRedrawn;
}

}  // namespace engine
