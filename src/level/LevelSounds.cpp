#include "level/LevelSounds.h"

#include <algorithm>

#include "core/LogManager.h"

namespace tamrik {

namespace {
std::string g_loop;
std::vector<std::string> g_requests;

void Record(std::string request) {
    // Keep the record bounded: a long level asks for thousands of sounds.
    if (g_requests.size() >= 4096) g_requests.erase(g_requests.begin(), g_requests.begin() + 2048);
    LogManager::Debug(LogTags::Common, "Sound {0}", request);
    g_requests.push_back(std::move(request));
}
}  // namespace

void LevelSounds::Play(const std::string& tag, SoundPlayMode) { Record("play:" + tag); }

void LevelSounds::PlaySoundLoop(const std::string& tag) {
    g_loop = tag;
    Record("loop:" + tag);
}

void LevelSounds::StopSoundLoop() {
    g_loop.clear();
    Record("stoploop");
}

void LevelSounds::StopSong() { Record("stopsong"); }

const std::string& LevelSounds::CurrentLoop() { return g_loop; }
const std::vector<std::string>& LevelSounds::Requests() { return g_requests; }

int LevelSounds::CountOf(const std::string& request) {
    return static_cast<int>(std::count(g_requests.begin(), g_requests.end(), request));
}

void LevelSounds::ResetStatics() {
    g_loop.clear();
    g_requests.clear();
}

}  // namespace tamrik
