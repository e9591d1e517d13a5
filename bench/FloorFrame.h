// The floor of a software frame: the least work that draws a picture of the same make-up as a
// frame of the game, on plain surfaces with the game's own blend loop. One opaque copy of a
// screen-sized picture (what lies still under the moving parts) and, over it, blended copies of
// smaller pictures at their own size: discs for balls (opaque inside, clear outside, as a
// ball's picture is) and plain half-clear boxes for labels and the like.
#pragma once

#include <SDL.h>

#include <chrono>
#include <vector>

#include "engine/render/sdl/SoftBlend.h"

namespace bench_floor {

struct Copies {
    int count;
    int size;           // width of each picture
    int height = 0;     // 0: a disc `size` wide; else a box `size` x `height`
};

class FloorFrame {
public:
    FloorFrame(int width, int height, const std::vector<Copies>& copies) : m_width(width), m_height(height) {
        m_screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        m_still = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(m_still, nullptr, 0xFF3C6E3Cu);
        SDL_SetSurfaceBlendMode(m_still, SDL_BLENDMODE_NONE);
        for (const Copies& c : copies) m_pictures.push_back({Picture(c), c.count});
    }
    ~FloorFrame() {
        for (auto& p : m_pictures) SDL_FreeSurface(p.surface);
        SDL_FreeSurface(m_still);
        SDL_FreeSurface(m_screen);
    }
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    // One frame; `frame` moves the copies a little, as moving parts do.
    void Draw(int frame) {
        SDL_BlitSurface(m_still, nullptr, m_screen, nullptr);
        int k = 0;
        for (const auto& p : m_pictures) {
            const SDL_Rect from{0, 0, p.surface->w, p.surface->h};
            for (int i = 0; i < p.count; ++i, ++k) {
                const SDL_Rect to{(k * 37 + frame) % (m_width - from.w), (k * 53) % (m_height - from.h), from.w, from.h};
                if (!engine::SoftBlend::Blend(p.surface, from, m_screen, to, 255, 255, 255, 255)) {
                    SDL_Rect dst = to;
                    SDL_BlitSurface(p.surface, nullptr, m_screen, &dst);
                }
            }
        }
    }

    // Milliseconds per frame over `frames` frames.
    double MsPerFrame(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) Draw(f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    }

    const SDL_Surface* screen() const { return m_screen; }

private:
    struct Placed {
        SDL_Surface* surface;
        int count;
    };
    static SDL_Surface* Picture(const Copies& c) {
        const int h = c.height > 0 ? c.height : c.size;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.size, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        const float r = float(c.size) / 2.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < c.size; ++x) {
                const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
                Uint32 colour = 0x80FFFFFFu;
                if (c.height == 0) colour = dx * dx + dy * dy <= r * r ? 0xFFFF8040u : 0x00000000u;
                px[y * (s->pitch / 4) + x] = colour;
            }
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        return s;
    }

    int m_width, m_height;
    SDL_Surface* m_screen = nullptr;
    SDL_Surface* m_still = nullptr;
    std::vector<Placed> m_pictures;
};

}  // namespace bench_floor
