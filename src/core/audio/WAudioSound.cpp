/*
 * Keeps a map from clip name to clip, filled by InitLoad, and plays from it on two sources. Until
 * InitLoad has run every lookup fails, so play requests do nothing and durations are 0. Either
 * source may be unset; the methods check before using one.
 */
#include "core/audio/WAudioSound.h"

#include "core/LogManager.h"

namespace tamrik {

void WAudioSound::InitLoad() {
    for (const engine::AudioClipPtr& clip : engine::AudioClip::LoadAll(kFolder)) {
        if (!clip) continue;
        // emplace leaves an existing entry alone, so the order in which the clips are loaded
        // decides which of two equal names is kept.
        if (!soundClips.emplace(clip->name(), clip).second)
            LogManager::Warning(LogTags::AudioManager, "Two sounds are named {0}; the first is kept", clip->name());
    }
}

engine::AudioClipPtr WAudioSound::Find(const std::string& name) const {
    auto it = soundClips.find(name);
    return it == soundClips.end() ? nullptr : it->second;
}

void WAudioSound::PlaySound(const std::string& name) {
    engine::AudioClipPtr clip = Find(name);
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

// An unknown name returns early and leaves the source running.
void WAudioSound::StopSound(const std::string& name) {
    engine::AudioClipPtr clip = Find(name);
    if (!clip || !audioSource) return;
    audioSource->setClip(clip);
    audioSource->Stop();
}

void WAudioSound::PlaySoundLoop(const std::string& name) {
    engine::AudioClipPtr clip = Find(name);
    if (!clip || !loopAudioSource) return;
    loopAudioSource->setClip(clip);
    loopAudioSource->Play();
}

void WAudioSound::StopSoundLoop(const std::string& /*name*/) {
    if (loopAudioSource) loopAudioSource->Stop();
}

void WAudioSound::StopAllSoundLoops() {
    if (!soundClips.empty() && loopAudioSource) loopAudioSource->Stop();
}

void WAudioSound::PauseSoundLoop(bool pause) {
    if (!loopAudioSource) return;
    if (pause) loopAudioSource->Pause();
    else loopAudioSource->UnPause();
}

void WAudioSound::MuteSound(bool mute) {
    if (audioSource) audioSource->setMute(mute);
    if (loopAudioSource) loopAudioSource->setMute(mute);
}

float WAudioSound::getSoundDuration(const std::string& name) const {
    engine::AudioClipPtr clip = Find(name);
    return clip ? clip->length() : 0.0f;
}

void WAudioSound::SetVolume() {
    // The factors are multiplied without clamping: 0.8 and 0.5 give 0.4. Changing either field
    // reaches the sources only when this is called.
    const float volume = maxSoundVolume * soundVolumeMultiplier;
    if (audioSource) audioSource->setVolume(volume);
    if (loopAudioSource) loopAudioSource->setVolume(volume);
}

}  // namespace tamrik
