// A back end that makes no sound but keeps a record of what would sound: every start of a clip
// on a channel (with its loop flag, volume and place between the speakers) and which channels sound now. Headless checks
// use it to see that the game's sounds reach the mixer, without a sound device.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;  // the clip's name
        int channel = -1;
        bool loop = false;
        float volume = 1.0f;
        double offset = 0.0;
        float pan = 0.0f;
    };
    // The record keeps the latest starts only, so a long run does not grow it without end.
    static constexpr size_t kKeptStarts = 4096;

    const char* name() const override { return "recording"; }
    bool audible() const override { return true; }
    int ReserveChannel() override { return m_nextChannel++; }
    int BorrowChannel() override { return m_nextChannel++; }
    void ReleaseChannel(int channel) override { m_sounding.erase(channel); }
    bool Start(int channel, AudioClip& clip, double offset, bool loop, float volume, float pan) override;
    void Stop(int channel) override { m_sounding.erase(channel); }
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int channel, float volume) override;
    void StopAfter(int, double) override {}
    bool IsSounding(int channel) const override { return m_sounding.count(channel) > 0; }
    void ReleaseClip(AudioClip&) override {}

    const std::deque<Played>& starts() const { return m_starts; }
    // How many times a clip of that name was started since the record began (or was cleared).
    int StartsOf(const std::string& clip) const;
    // The clips sounding now, by channel.
    std::vector<std::string> Sounding() const;
    void Clear();

private:
    struct Channel {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
    };
    int m_nextChannel = 0;
    std::deque<Played> m_starts;
    std::map<std::string, int> m_counts;
    std::map<int, Channel> m_sounding;
};

}  // namespace engine
