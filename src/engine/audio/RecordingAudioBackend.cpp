/*
 * Each start goes to three places: a bounded list of the latest starts, a count per clip name, and
 * the channel's current sound. The count still covers starts dropped from the list.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

bool RecordingAudioBackend::Start(int channel, AudioClip& clip, double offset, bool loop, float volume, float pan) {
    m_starts.push_back({clip.name(), channel, loop, volume, offset, pan});
    if (m_starts.size() > kKeptStarts) m_starts.pop_front();
    m_counts[clip.name()] += 1;
    // A second start on a channel replaces the entry of the first.
    m_sounding[channel] = {clip.name(), volume, loop};
    return true;
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
    auto it = m_sounding.find(channel);
    if (it != m_sounding.end()) it->second.volume = volume;
}

int RecordingAudioBackend::StartsOf(const std::string& clip) const {
    auto it = m_counts.find(clip);
    return it == m_counts.end() ? 0 : it->second;
}

std::vector<std::string> RecordingAudioBackend::Sounding() const {
    std::vector<std::string> out;
    for (const auto& [channel, c] : m_sounding) out.push_back(c.clip);
    return out;
}

// Leaves m_sounding alone: a loop begun earlier still sounds.
void RecordingAudioBackend::Clear() {
    m_starts.clear();
    m_counts.clear();
}

}  // namespace engine
