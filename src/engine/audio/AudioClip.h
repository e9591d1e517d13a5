// A sound: a name, a length in seconds and the sample data behind it. Clips are loaded by
// resource path without extension (a .wav or .ogg under resources/) and kept until unloaded;
// a clip whose file is missing gets a placeholder sound made by code under the same name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioFileInfo;

class AudioClip {
    struct Private {};

public:
    enum class Origin { File, Placeholder, Silence };

    const std::string& name() const { return m_name; }
    // The resource path it was loaded from (empty for clips made by code).
    const std::string& path() const { return m_path; }
    Origin origin() const { return m_origin; }
    bool isPlaceholder() const { return m_origin == Origin::Placeholder; }

    float length() const { return float(lengthSeconds()); }
    double lengthSeconds() const { return m_frequency > 0 ? double(m_frames) / double(m_frequency) : 0.0; }
    int64_t lengthMicros() const;
    int samples() const { return int(m_frames); }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    // False after Unload, until the clip is played (or loaded) again.
    bool loaded() const { return m_loaded; }

    // The clip at a resource path (cached: the same object until it is unloaded). A missing file
    // gives a placeholder sound; a file that is not a readable WAV or Ogg is logged as an error
    // and also gets the placeholder, so the game always has something to play.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Same, but none (with a log line) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> TryLoad(const std::string& path);
    // Every .wav and .ogg file directly in a resource folder, sorted by name.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder);
    // Releases the clip's sample data and forgets it in the cache; sources playing it stop.
    // The clip keeps its name and length and reloads its data if it is played again.
    static void Unload(const std::shared_ptr<AudioClip>& clip);
    // Forgets every cached clip (tests; the objects themselves live on while referenced).
    static void ClearCache();

    // A clip from the bytes of a WAV or Ogg file; none (with the reason) when unreadable.
    static std::shared_ptr<AudioClip> FromFileBytes(std::string name, std::vector<uint8_t> bytes, std::string* error = nullptr);
    // A silent clip of `lengthSamples` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // The placeholder sound for a name (what Load gives for a missing file).
    static std::shared_ptr<AudioClip> Placeholder(const std::string& name, const std::string& path = {});

    // Back-end use: the clip's file bytes, read again or made again after an unload. Null when
    // the file has gone since.
    const std::vector<uint8_t>* EnsureData();
    // Back-end use: the bytes have been decoded and are not needed any more. A clip read from
    // a file or made by code lets them go (EnsureData gives them again); bytes given in memory
    // stay.
    void ReleaseBytes();
    // Whatever a back end decoded the data into; dropped on unload.
    std::shared_ptr<void>& decoded() { return m_decoded; }

    AudioClip(Private, std::string name, std::string path, Origin origin);

private:
    static std::shared_ptr<AudioClip> LoadImpl(const std::string& path, bool placeholderWhenMissing);
    void ReleaseData();
    void Describe(const AudioFileInfo& info);

    std::string m_name;
    std::string m_path;
    Origin m_origin;
    int m_frequency = 0;
    int m_channels = 1;
    int64_t m_frames = 0;
    bool m_loaded = true;
    std::string m_file;                // the file on disk, when there is one
    std::vector<uint8_t> m_bytes;      // file bytes while a back end decodes them
    std::shared_ptr<void> m_decoded;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
