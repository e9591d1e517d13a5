// tamrik-sounds: writes the game's sounds into a resources folder.
//
//   tamrik-sounds [--out DIR]
//
// One WAV per clip of the sound library under FX/Sounds/Library/ (named by its field, the two
// lists numbered 1 to 3) and the map and level songs, stereo Ogg Vorbis, under FX/Musics/.
// The output is the same on every run. Without --out the project's resources folder is
// written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Music.h"
#include "SoundSynth.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"

#ifndef TAMRIK_RESOURCES_DIR_DEFAULT
#define TAMRIK_RESOURCES_DIR_DEFAULT "resources"
#endif

namespace {

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, size_t& total) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    total += bytes.size();
    if (!out) std::cerr << "tamrik-sounds: cannot write " << path << "\n";
    return bool(out);
}

bool Write(const std::filesystem::path& path, const std::vector<float>& samples, size_t& total) {
    return WriteBytes(path, tamrik::sound::Wav(tamrik::sound::ToPcm16(samples)), total);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = TAMRIK_RESOURCES_DIR_DEFAULT;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: tamrik-sounds [--out DIR]\n";
            return 2;
        }
    }
    std::vector<std::string> names = tamrik::AudioLibrary::ClipFieldNames();
    for (int i = 1; i <= 3; ++i) {
        names.push_back("ClassicExplodeClip" + std::to_string(i));
        names.push_back("StarChesCollect" + std::to_string(i));
    }
    size_t total = 0;
    bool ok = true;
    const std::filesystem::path library = out / tamrik::AudioLibrary::kDefaultFolder;
    for (const std::string& name : names) ok = Write(library / (name + ".wav"), tamrik::sound::Effect(name), total) && ok;
    const std::filesystem::path musics = out / tamrik::AudioManager::kMusicFolder;
    auto song = [&](const std::string& file, const char* kind) {
        const std::vector<uint8_t> bytes = tamrik::sound::OggVorbis(tamrik::sound::Song(kind), tamrik::sound::kSongQuality);
        if (bytes.empty()) {
            std::cerr << "tamrik-sounds: the song " << file << " could not be encoded\n";
            return false;
        }
        // A song of the same name in the older WAV form would be found first.
        std::filesystem::remove(musics / (file + ".wav"));
        return WriteBytes(musics / (file + ".ogg"), bytes, total);
    };
    ok = song(tamrik::AudioManager::mapSong(), "Map") && ok;
    for (const std::string& name : tamrik::AudioManager::gameSongs()) ok = song(name, "GamePlay") && ok;
    std::printf("tamrik-sounds: %zu effects and %zu songs, %.2f MB\n", names.size(),
                tamrik::AudioManager::gameSongs().size() + 1, double(total) / 1e6);
    return ok ? 0 : 1;
}
