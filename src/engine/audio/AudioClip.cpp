/*
 * Finds a sound by its resource path, learns its length from the header and hands its file bytes
 * to a back end on demand. LoadImpl tries the cache, then a file on disk, then bytes held by
 * Resources, and last a placeholder if the caller accepts one. Frame count, rate and channels stay
 * with the clip, while m_bytes comes and goes: EnsureData fills it and ReleaseBytes empties it.
 * m_origin and m_file together decide how the bytes can be had again, so both must be set before
 * the bytes are let go.
 */
#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlaceholderSound.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Built on first use, so a clip loaded during static initialisation still finds a live map. The
// map shares ownership: a cached clip lives on after its last source has gone, until Unload or
// ClearCache.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the name.
// "sfx/door.wav" becomes "door"; a name that is nothing but the extension is left as it is.
std::string NameOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* ext : {".wav", ".ogg"}) {
        size_t n = std::char_traits<char>::length(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) name.resize(name.size() - n);
    }
    return name;
}

// The .wav or .ogg file behind a resource path, or empty.
std::string FindAudioFile(const std::string& path) {
    // A path with ".." anywhere in it is refused, since it could lead out of the resource root.
    if (path.empty() || path.find("..") != std::string::npos) return {};
    std::error_code ec;
    fs::path base = fs::path(Resources::Root()) / path;
    if ((base.extension() == ".wav" || base.extension() == ".ogg") && fs::is_regular_file(base, ec)) return base.string();
    // The extension is appended, not substituted, so a dotted name such as "step.1" finds
    // "step.1.wav". Where both kinds exist, .wav wins.
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

// The file's bytes in one read (a stream iterator copies them one by one).
bool ReadWhole(const std::string& file, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    out.clear();
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // A failed seek or tell leaves size at -1, which must be caught here: cast to size_t for the
    // resize below it would be a huge number. A size of 0 is a success with no bytes.
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

// What a sound file holds, read through a read-only mapping of it: the clip learns its length
// without the file's bytes being copied into memory it would hold (they are read again when a
// back end decodes the clip). False, with the reason, when the file cannot be read or is not a
// sound; `readable` tells the two apart.
bool ReadFileInfo(const std::string& file, AudioFileInfo& info, bool& readable, std::string& error) {
    readable = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) == 0 && st.st_size >= 0) {
        readable = true;
        const size_t size = size_t(st.st_size);
        // mmap refuses a length of 0, so an empty file is sent straight to the fallback.
        void* map = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        if (map != MAP_FAILED) {
            // The info holds plain numbers and the error is a string of its own, so nothing points
            // into the mapping once it is unmapped.
            ok = ReadAudioFileInfo(static_cast<const uint8_t*>(map), size, info, &error);
            ::munmap(map, size);
        } else {
            // An empty file (or one that cannot be mapped) is read as it is.
            std::vector<uint8_t> bytes;
            readable = ReadWhole(file, bytes);
            ok = readable && ReadAudioFileInfo(bytes.data(), bytes.size(), info, &error);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

// The constructor is public because make_shared has to call it; the Private tag is a type that
// code outside the class cannot name, which steers that code to the factory functions.
AudioClip::AudioClip(Private, std::string name, std::string path, Origin origin)
    : m_name(std::move(name)), m_path(std::move(path)), m_origin(origin) {}

// Whole microseconds, the unit in which AudioSource compares positions on the clock. 66150 frames
// at 44100 Hz give 1500000; a single frame at that rate is 22.68 and rounds to 23.
int64_t AudioClip::lengthMicros() const {
    if (m_frequency <= 0) return 0;
    return int64_t(std::llround(double(m_frames) * 1e6 / double(m_frequency)));
}

// The header is read before the bytes are moved into the clip. Path and m_file stay empty, and the
// empty m_file is what later tells ReleaseBytes that this is the sole copy. Nothing is cached
// here; LoadImpl does that for its own clips and sets the path.
std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::string name, std::vector<uint8_t> bytes, std::string* error) {
    AudioFileInfo info;
    if (!ReadAudioFileInfo(bytes.data(), bytes.size(), info, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>(Private{}, std::move(name), std::string(), Origin::File);
    clip->Describe(info);
    clip->m_bytes = std::move(bytes);
    return clip;
}

void AudioClip::Describe(const AudioFileInfo& info) {
    m_frequency = info.frequency;
    m_channels = info.channels;
    m_frames = info.frames;
}

// Values out of range are replaced, not refused: a negative length becomes 0, channels below 1
// become 1 and a rate below 1 becomes 44100. The samples themselves are not allocated until
// EnsureData.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>(Private{}, std::move(name), std::string(), Origin::Silence);
    clip->m_frames = lengthSamples > 0 ? lengthSamples : 0;
    clip->m_channels = channels > 0 ? channels : 1;
    clip->m_frequency = frequency > 0 ? frequency : 44100;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Placeholder(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>(Private{}, name, path, Origin::Placeholder);
    // EnsureData asks for the sound again with the same name and path, so the frame count taken
    // here must come from that same pair.
    PlaceholderSound sound = PlaceholderSound::For(name, path);
    clip->m_frequency = PlaceholderSound::kFrequency;
    clip->m_channels = 1;
    clip->m_frames = sound.frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadImpl(const std::string& path, bool placeholderWhenMissing) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        // A cached placeholder does not satisfy TryLoad, which looks for a real file again. If one
        // has turned up, it takes the placeholder's place in the cache; if not, the placeholder
        // stays there for Load.
        if (placeholderWhenMissing || !it->second->isPlaceholder()) return it->second;
    }
    const std::string name = NameOf(path);
    std::string file = FindAudioFile(path);
    bool found = false;
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (!file.empty()) {
        AudioFileInfo info;
        if (ReadFileInfo(file, info, found, error)) {
            clip = std::make_shared<AudioClip>(Private{}, name, path, Origin::File);
            clip->Describe(info);
            clip->m_file = file;
        }
        // The file was there a moment ago but could not be opened or read. That differs from a
        // file that was read and is not a sound, which is reported below with the parser's reason.
        if (!found) Debug::LogError("Audio clip " + path + ": cannot read " + file);
    } else if (auto text = Resources::TryLoadText(path)) {
        // Bytes given in memory (no file to read them again from) are kept.
        found = true;
        clip = FromFileBytes(name, std::vector<uint8_t>(text->begin(), text->end()), &error);
        if (clip) clip->m_path = path;
    }
    if (found) {
        if (!clip) {
            Debug::LogError("Audio clip " + path + " is not a sound we can read (" + error + ")" +
                            (placeholderWhenMissing ? "; using a placeholder sound" : ""));
        }
    } else if (!placeholderWhenMissing) {
        Debug::LogWarning("Audio clip not found: " + path);
    }
    if (!clip) {
        if (!placeholderWhenMissing) return nullptr;
        if (!found) Debug::Log("Audio clip " + path + " has no file; using a placeholder sound");
        clip = Placeholder(name, path);
    }
    // The key is the path as the caller wrote it, so "door" and "door.wav" are two entries with
    // two clip objects. Sources that hold a replaced placeholder keep it; the new clip reaches
    // those who load after this.
    cache[path] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) { return LoadImpl(path, true); }
std::shared_ptr<AudioClip> AudioClip::TryLoad(const std::string& path) { return LoadImpl(path, false); }

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const std::string& path : Resources::ListFolder(folder)) {
        // Only sound files (an image or a text beside them is not a clip).
        bool sound = !FindAudioFile(path).empty();
        // Resources held in memory have no file to find, so their header decides. Testing here
        // keeps TryLoad from logging an error for each image or text in the folder.
        if (!sound) {
            auto text = Resources::TryLoadText(path);
            AudioFileInfo info;
            sound = text && ReadAudioFileInfo(reinterpret_cast<const uint8_t*>(text->data()), text->size(), info);
        }
        if (!sound) continue;
        // A .wav or .ogg file with unreadable content gets this far, is logged by TryLoad and left
        // out of the list.
        if (auto clip = TryLoad(path)) out.push_back(std::move(clip));
    }
    return out;
}

void AudioClip::Unload(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    // Sources must stop before the data goes, or a channel could still be playing from what
    // ReleaseData drops.
    AudioSystem::Get().StopClip(clip.get());
    auto& cache = Cache();
    // The entry is erased only if it is this very object; another clip may have taken the same
    // path since, and that one must stay cached.
    if (auto it = cache.find(clip->m_path); it != cache.end() && it->second == clip) cache.erase(it);
    clip->ReleaseData();
}

// Does not stop sources or release data; the next Load of a path makes a new object, apart from
// those still held elsewhere.
void AudioClip::ClearCache() { Cache().clear(); }

void AudioClip::ReleaseData() {
    m_decoded.reset();
    ReleaseBytes();
    m_loaded = false;
}

void AudioClip::ReleaseBytes() {
    // Bytes given in memory have nowhere to come back from.
    if (m_origin == Origin::File && m_file.empty()) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_bytes);
}

// The pointer refers to m_bytes itself, so it is good until ReleaseBytes or Unload. Bytes already
// present are returned as they are, which is also how a clip given in memory is served.
const std::vector<uint8_t>* AudioClip::EnsureData() {
    m_loaded = true;
    if (!m_bytes.empty()) return &m_bytes;
    switch (m_origin) {
    case Origin::File:
        if (m_file.empty() || !ReadWhole(m_file, m_bytes) || m_bytes.empty()) {
            Debug::LogError("Audio clip " + m_path + ": its file can no longer be read");
            // A read that failed half way leaves the vector at full size; without this the next
            // call would take it for good data.
            m_bytes.clear();
            return nullptr;
        }
        return &m_bytes;
    case Origin::Placeholder: {
        std::vector<int16_t> pcm = PlaceholderSound::For(m_name, m_path).Render();
        m_bytes = EncodeWav(pcm.data(), pcm.size(), 1, PlaceholderSound::kFrequency);
        return &m_bytes;
    }
    case Origin::Silence: {
        // One value per channel in each frame: 100 stereo frames need 200 values, while EncodeWav
        // is told 100.
        std::vector<int16_t> pcm(size_t(m_frames) * size_t(m_channels), 0);
        m_bytes = EncodeWav(pcm.data(), size_t(m_frames), m_channels, m_frequency);
        return &m_bytes;
    }
    }
    return nullptr;
}

}  // namespace engine
