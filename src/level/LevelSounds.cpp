/*
 * Passes the level's sound requests to AudioManager and keeps a text record of them. Each request
 * is recorded before the check for an audio manager, so Requests, CountOf and CurrentLoop work
 * without one. PlayAt differs from Play by adding a left-right place from PanOf.
 */
#include "level/LevelSounds.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/Camera.h"

namespace tamrik {

namespace {
std::string g_loop;
std::vector<std::string> g_requests;

// At 4096 entries the oldest 2048 go before the new one is added, leaving 2049, so CountOf counts
// only what is still held.
void Record(std::string request) {
    // Keep the record bounded: a long level asks for thousands of sounds.
    if (g_requests.size() >= 4096) g_requests.erase(g_requests.begin(), g_requests.begin() + 2048);
    g_requests.push_back(std::move(request));
}
}  // namespace

void LevelSounds::Play(AudioTag tag, PlayMode mode) {
    Record("play:" + AudioTagName(tag));
    if (AudioManager::instance()) AudioManager::Play(tag, mode);
}

float LevelSounds::PanOf(const engine::Vector3& worldPosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0.0f;
    const float x = camera->WorldToViewportPoint(worldPosition).x;
    // Viewport x runs from 0 to 1 across the view, so 0.75 gives 0.75 * 2 - 1 = 0.5, and places
    // off screen are held at the edge. NaN would pass through clamp, so a non-finite x gives the
    // middle instead.
    return std::isfinite(x) ? std::clamp(x * 2.0f - 1.0f, -1.0f, 1.0f) : 0.0f;
}

void LevelSounds::PlayAt(AudioTag tag, PlayMode mode, const engine::Vector3& worldPosition) {
    Record("play:" + AudioTagName(tag));
    if (AudioManager::instance()) AudioManager::Play(tag, mode, nullptr, 1.0f, PanOf(worldPosition));
}

void LevelSounds::PlaySoundLoop(AudioTag tag) {
    g_loop = AudioTagName(tag);
    Record("loop:" + g_loop);
    if (AudioManager::instance()) AudioManager::PlaySoundLoop(tag);
}

void LevelSounds::StopSoundLoop() {
    g_loop.clear();
    Record("stoploop");
    if (AudioManager::instance()) AudioManager::StopSoundLoop();
}

void LevelSounds::StopSong() {
    Record("stopsong");
    if (AudioManager::instance()) AudioManager::StopSong();
}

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
