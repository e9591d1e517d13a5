// What a sound file holds, read from its header without decoding: sample rate, channels and
// the number of sample frames, so a clip knows its length even when nothing is played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct AudioFileInfo {
    enum class Container { Wav, OggVorbis, OggOpus };
    Container container = Container::Wav;
    int frequency = 0;
    int channels = 0;
    int64_t frames = 0;  // sample frames (one sample per channel)

    double lengthSeconds() const { return frequency > 0 ? double(frames) / double(frequency) : 0.0; }
};

// Reads a RIFF/WAVE or Ogg (Vorbis or Opus) header. Returns false, with a reason in `error`,
// for any other data or a header that does not add up.
bool ReadAudioFileInfo(const uint8_t* data, size_t size, AudioFileInfo& out, std::string* error = nullptr);

}  // namespace engine
