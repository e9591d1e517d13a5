// SDL_mixer opened when the sound device is first opened rather than linked: linked, it brings
// its codecs' 14 shared libraries (the MIDI synthesizer and its sound-font reader, tracker and
// Opus decoders, their helpers) that every start loaded and relocated, although a headless run
// never opens a device. The definitions below stand for SDL_mixer's own functions of the same
// names (engine/LazyLibrary.h); MixerAudioBackend calls them as usual. When the library cannot be
// opened, that is logged once and the calls fail as SDL_mixer's do, with the reason in
// SDL_GetError, so the game plays silently.
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/LazyLibrary.h"

namespace {
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

int Refused() { return SDL_SetError("SDL_mixer could not be opened"); }
}  // namespace

#define TAMRIK_MIX_FUNCTION(result, name, failed, parameters, arguments) \
    TAMRIK_LAZY_FUNCTION(kMixer, result, name, failed, parameters, arguments)
#define TAMRIK_MIX_PROCEDURE(name, parameters, arguments) TAMRIK_LAZY_PROCEDURE(kMixer, name, parameters, arguments)

TAMRIK_MIX_FUNCTION(int, Mix_Init, (Refused(), 0), (int flags), (flags))
TAMRIK_MIX_PROCEDURE(Mix_Quit, (void), ())
TAMRIK_MIX_FUNCTION(int, Mix_OpenAudio, Refused(), (int frequency, Uint16 format, int channels, int chunkSize),
                    (frequency, format, channels, chunkSize))
TAMRIK_MIX_FUNCTION(int, Mix_OpenAudioDevice, Refused(),
                    (int frequency, Uint16 format, int channels, int chunkSize, const char* device, int changes),
                    (frequency, format, channels, chunkSize, device, changes))
TAMRIK_MIX_PROCEDURE(Mix_CloseAudio, (void), ())
TAMRIK_MIX_FUNCTION(int, Mix_QuerySpec, (Refused(), 0), (int* frequency, Uint16* format, int* channels),
                    (frequency, format, channels))
TAMRIK_MIX_FUNCTION(int, Mix_AllocateChannels, 0, (int count), (count))
TAMRIK_MIX_FUNCTION(Mix_Chunk*, Mix_LoadWAV_RW, (Refused(), nullptr), (SDL_RWops * source, int freeSource),
                    (source, freeSource))
TAMRIK_MIX_PROCEDURE(Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
TAMRIK_MIX_PROCEDURE(Mix_SetPostMix, (void (*mix)(void*, Uint8*, int), void* argument), (mix, argument))
TAMRIK_MIX_FUNCTION(int, Mix_SetPanning, 0, (int channel, Uint8 left, Uint8 right), (channel, left, right))
TAMRIK_MIX_FUNCTION(int, Mix_PlayChannel, Refused(), (int channel, Mix_Chunk* chunk, int loops),
                    (channel, chunk, loops))
TAMRIK_MIX_FUNCTION(int, Mix_Volume, 0, (int channel, int volume), (channel, volume))
TAMRIK_MIX_FUNCTION(int, Mix_HaltChannel, 0, (int channel), (channel))
TAMRIK_MIX_FUNCTION(int, Mix_ExpireChannel, 0, (int channel, int ticks), (channel, ticks))
TAMRIK_MIX_PROCEDURE(Mix_Pause, (int channel), (channel))
TAMRIK_MIX_PROCEDURE(Mix_Resume, (int channel), (channel))
TAMRIK_MIX_FUNCTION(int, Mix_Playing, 0, (int channel), (channel))
TAMRIK_MIX_FUNCTION(int, Mix_Paused, 0, (int channel), (channel))
