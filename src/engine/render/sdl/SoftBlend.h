// Alpha-blended copies of 32-bit pictures onto the software renderer's own surface, done here
// instead of by SDL's blitter (which blends pixel by pixel without skipping transparent ones,
// several times slower). The result must stay SDL's to the bit, so each way of blending is
// checked once against SDL itself on sample pictures (plain alpha, and each kind of tint); a
// way whose result differs in any bit is never used, and SDL blends those copies as before.
#pragma once

#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class SoftBlend {
public:
    // Blends `from` of `src` onto `to` of `dst` (both ARGB8888; same size; inside dst's clip
    // rectangle, clipped as SDL_BlitSurface clips) with the tint (r, g, b) and alpha a. False
    // when this kind of copy is left to SDL (nothing drawn then).
    static bool Blend(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to, uint8_t r, uint8_t g,
                      uint8_t b, uint8_t a);
    // Whether the plain (untinted) and the tinted blends are done here (checked now if not yet).
    static bool PlainMatchesSdl();
    static bool TintedMatchesSdl();
};

}  // namespace engine
