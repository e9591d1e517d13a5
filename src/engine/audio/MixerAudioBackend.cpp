#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 16;

// What a clip keeps of its decoding: the chunk, in the format of the device it was made for.
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    int device = 0;
    ~Decoded() { Mix_FreeChunk(chunk); }  // safe after the device has closed too
};
int g_device = 0;  // counts device openings

int ToMixerVolume(float v) { return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

void LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MasterLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)));
}

// Left and right levels for a place between the speakers: the middle plays at full level on
// both; towards a side the other speaker fades, never below a third, so a sound at the edge
// of the screen still reaches both ears.
void PanLevels(float pan, Uint8& left, Uint8& right) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    left = Uint8(std::lround(255.0f * (1.0f - 0.65f * std::max(0.0f, p))));
    right = Uint8(std::lround(255.0f * (1.0f - 0.65f * std::max(0.0f, -p))));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Debug::LogWarning(std::string("SDL mixer has no Ogg support: ") + Mix_GetError());
    // Float stereo whatever the device takes (SDL converts after the mix), so the channels'
    // sum cannot clip before the limiter sees it; a device that refuses it gets the default.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("SDL mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->m_device = ++g_device;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0) {
        b->m_frequency = freq;
        b->m_bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    }
    if (format == AUDIO_F32SYS && channels == 2) {
        b->m_limiter = std::make_unique<MasterLimiter>(b->m_frequency, channels);
        Mix_SetPostMix(LimitMix, b->m_limiter.get());
    } else {
        Debug::LogWarning("SDL mixer runs at a format without the master limiter; loud moments may clip");
    }
    Mix_AllocateChannels(kInitialChannels);
    b->m_channels.resize(kInitialChannels);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    m_channels.clear();
    Mix_SetPostMix(nullptr, nullptr);  // waits for the mixer's lock, so the limiter is no longer in use
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::TakeChannel() {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (!m_channels[i].inUse) {
            m_channels[i].inUse = true;
            return int(i);
        }
    size_t n = m_channels.size();
    int got = Mix_AllocateChannels(int(n * 2));
    if (got <= int(n)) return -1;
    m_channels.resize(size_t(got));
    m_channels[n].inUse = true;
    return int(n);
}

int MixerAudioBackend::ReserveChannel() { return TakeChannel(); }
int MixerAudioBackend::BorrowChannel() { return TakeChannel(); }

void MixerAudioBackend::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= int(m_channels.size())) return;
    Halt(channel);
    m_channels[size_t(channel)].inUse = false;
}

void MixerAudioBackend::Halt(int channel) {
    Mix_HaltChannel(channel);  // synchronous: the mixer no longer reads the chunk afterwards
    Channel& c = m_channels[size_t(channel)];
    c.view.reset();
    c.chunk.reset();
}

Mix_Chunk* MixerAudioBackend::Decode(AudioClip& clip) {
    if (auto* d = static_cast<Decoded*>(clip.decoded().get()); d && d->device == m_device) return d->chunk;
    const std::vector<uint8_t>* bytes = clip.EnsureData();
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("Audio clip " + clip.name() + " does not decode: " + Mix_GetError());
        return nullptr;
    }
    auto d = std::make_shared<Decoded>();
    d->chunk = chunk;
    d->device = m_device;
    clip.decoded() = std::move(d);
    // The chunk holds its own samples; the file's bytes are read again only for another device.
    clip.ReleaseBytes();
    return chunk;
}

bool MixerAudioBackend::Start(int channel, AudioClip& clip, double offset, bool loop, float volume, float pan) {
    if (channel < 0 || channel >= int(m_channels.size())) return false;
    Halt(channel);
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return false;
    Channel& c = m_channels[size_t(channel)];
    c.chunk = clip.decoded();
    Mix_Chunk* play = chunk;
    int loops = loop ? -1 : 0;
    if (offset > 0.0) {
        // A window into the decoded samples; it plays to the clip's end once, and the source
        // restarts a looping clip from its beginning when the window has run out.
        uint32_t skip = uint32_t(std::llround(offset * m_frequency)) * uint32_t(m_bytesPerFrame);
        if (skip >= chunk->alen) return false;
        c.view = std::make_unique<Mix_Chunk>();
        c.view->allocated = 0;
        c.view->abuf = chunk->abuf + skip;
        c.view->alen = chunk->alen - skip;
        c.view->volume = chunk->volume;
        play = c.view.get();
        loops = 0;
    }
    Mix_Volume(channel, ToMixerVolume(volume));
    Uint8 left = 255, right = 255;
    PanLevels(pan, left, right);
    Mix_SetPanning(channel, left, right);  // full on both sides takes a panning away
    if (Mix_PlayChannel(channel, play, loops) < 0) {
        Debug::LogWarning("Audio clip " + clip.name() + " does not play: " + Mix_GetError());
        c.view.reset();
        c.chunk.reset();
        return false;
    }
    return true;
}

void MixerAudioBackend::Stop(int channel) {
    if (channel >= 0 && channel < int(m_channels.size())) Halt(channel);
}

void MixerAudioBackend::Pause(int channel) {
    if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(int channel) {
    if (channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

void MixerAudioBackend::StopAfter(int channel, double seconds) {
    if (channel >= 0) Mix_ExpireChannel(channel, std::max(1, int(std::lround(seconds * 1000.0))));
}

bool MixerAudioBackend::IsSounding(int channel) const {
    return channel >= 0 && channel < int(m_channels.size()) && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::ReleaseClip(AudioClip& clip) {
    const void* chunk = clip.decoded().get();
    if (!chunk) return;
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].chunk.get() == chunk) Halt(int(i));
    clip.decoded().reset();
}

}  // namespace engine
