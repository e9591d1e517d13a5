// Sound through SDL_mixer: every clip is decoded once into a chunk and played on mixer
// channels that this back end hands out (grown as needed), so a source's reserved channel is
// never taken by another sound. The mixer sums its channels in floating point, stereo, and
// the sum goes through the master limiter before it reaches the device, so several loud
// sounds at once never clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterLimiter.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; false (with the reason) when SDL audio or the mixer cannot open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL mixer"; }
    bool audible() const override { return true; }
    int ReserveChannel() override;
    int BorrowChannel() override;
    void ReleaseChannel(int channel) override;
    bool Start(int channel, AudioClip& clip, double offset, bool loop, float volume, float pan) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    void StopAfter(int channel, double seconds) override;
    bool IsSounding(int channel) const override;
    void ReleaseClip(AudioClip& clip) override;

    int frequency() const { return m_frequency; }
    int channelCount() const { return int(m_channels.size()); }
    // False when the device would only take a format the mixer cannot limit (16-bit output
    // of an old driver): the sum then reaches it as SDL_mixer clamps it.
    bool limited() const { return m_limiter != nullptr; }

private:
    MixerAudioBackend() = default;
    struct Channel {
        bool inUse = false;
        std::shared_ptr<void> chunk;        // keeps the clip's decoded chunk alive while it plays
        std::unique_ptr<Mix_Chunk> view;    // a window into it when starting from an offset
    };
    int TakeChannel();
    Mix_Chunk* Decode(AudioClip& clip);
    void Halt(int channel);

    std::vector<Channel> m_channels;
    std::unique_ptr<MasterLimiter> m_limiter;  // runs on the audio thread, inside the mixer's lock
    int m_device = 0;
    int m_frequency = 44100;
    int m_bytesPerFrame = 4;
};

}  // namespace engine
