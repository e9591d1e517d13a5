// SDL_image opened when a picture file is first decoded rather than linked: linked, it brings
// its decoders' 7 shared libraries (TIFF, WebP, JPEG and their helpers) that every start loaded
// and relocated, although the game's own art is drawn, and only pictures fetched for the player
// (avatars, splash images) are decoded. The definitions below stand for SDL_image's own
// functions of the same names (engine/LazyLibrary.h); Bitmap calls them as usual. When the library
// cannot be opened, that is logged once and a picture does not decode, with the reason in
// SDL_GetError.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/LazyLibrary.h"

namespace {
constexpr const char* kImage = "libSDL2_image-2.0.so.0";

SDL_Surface* Refused() {
    SDL_SetError("SDL_image could not be opened");
    return nullptr;
}
}  // namespace

TAMRIK_LAZY_FUNCTION(kImage, SDL_Surface*, IMG_Load, Refused(), (const char* file), (file))
// The source is freed here when asked and the library is missing, as SDL_image would.
TAMRIK_LAZY_FUNCTION(kImage, SDL_Surface*, IMG_Load_RW, ((freeSource && source ? SDL_RWclose(source) : 0), Refused()),
                     (SDL_RWops * source, int freeSource), (source, freeSource))
