/*
 * Plays a named piece by scheduling all its parts at once, each on its own source and delayed by
 * the summed lengths of the parts before it. What has to happen after the last part is left to
 * routines: one polls a source until it is silent, the other waits out a computed time. Both lead
 * back into StartMusic, which is how a piece goes on without a new request. A change of piece
 * therefore has to end the routines as well as the sources.
 */
#include "core/audio/WAudioMusic.h"

#include <initializer_list>

#include "core/LogManager.h"

namespace tamrik {

namespace {

using engine::AudioClipPtr;
using engine::AudioSource;
constexpr LogTags kTag = LogTags::AudioManager;

// Starts a part now.
void PlayNow(AudioSource* source, const AudioClipPtr& clip, bool loop = false) {
    source->setClip(clip);
    // The sources are shared by the pieces, so the loop flag is set on each start; otherwise the
    // looping part of a map piece would leave its flag on the second source.
    source->setLoop(loop);
    source->Play();
}

// Starts a part after `delay` seconds.
void PlayAfter(AudioSource* source, const AudioClipPtr& clip, float delay, bool loop = false) {
    source->setClip(clip);
    source->setLoop(loop);
    source->PlayDelayed(delay);
}

}  // namespace

void WAudioMusic::PlaySound(const std::string& name) {
    if (name == currentMusicName) return;
    currentMusicName = name;
    // Has to come before StartMusic: a routine left from the previous piece would restart music
    // over the new one, and stopping later would also end the routines the new piece has just
    // started.
    StopAllRoutines();
    StopSources();
    StartMusic(name, false);
}

void WAudioMusic::StopSound(const std::string& /*name*/) {
    StopSources();
    StopAllRoutines();
}

void WAudioMusic::SetVolume() {
    const float volume = maxMusicVolume * musicVolumeMultiplier;
    for (auto* ref : {&audioSources1, &audioSources2, &audioSources3, &audioSources4})
        if (AudioSource* s = ref->get()) s->setVolume(volume);
}

void WAudioMusic::StopSources() {
    for (auto* ref : {&audioSources1, &audioSources2, &audioSources3, &audioSources4})
        if (AudioSource* s = ref->get()) s->Stop();
}

void WAudioMusic::StartMusic(const std::string& name, bool repeat) {
    AudioSource* s1 = audioSources1.get();
    AudioSource* s2 = audioSources2.get();
    AudioSource* s3 = audioSources3.get();
    AudioSource* s4 = audioSources4.get();
    // A piece whose parts or sources are not all set plays nothing.
    auto ready = [&](const std::vector<AudioClipPtr>& list, size_t need, std::initializer_list<AudioSource*> sources) {
        // A list that is too short clears ok at once, so the loop below never indexes past its
        // end. The clips are also checked for null here because len dereferences them.
        bool ok = list.size() >= need;
        for (size_t i = 0; ok && i < need; ++i) ok = list[i] != nullptr;
        for (AudioSource* s : sources) ok = ok && s;
        if (!ok) LogManager::Warning(kTag, "The music {0} is missing its parts or sources", name);
        return ok;
    };
    auto len = [](const AudioClipPtr& c) { return c->length(); };

    if (name == "musicMapStart" || name == "musicMapSecond") {
        if (!ready(mapClips, 3, {s1, s2})) return;
        const AudioClipPtr& first = mapClips[name == "musicMapStart" ? 0 : 1];
        PlayNow(s1, first);
        // With an opening of 12 seconds, the looping part starts on the second source at second
        // 12.
        PlayAfter(s2, mapClips[2], len(first), true);
    } else if (name == "musicGameNormalLvlA") {
        const auto& n = gameNormalLvlClips;
        if (!ready(n, 3, {s1, s2, s3})) return;
        PlayNow(s1, n[0]);
        PlayAfter(s2, n[1], len(n[0]));
        PlayAfter(s3, n[2], len(n[0]) + len(n[1]));
        StartRoutine(WatchMusicEnd(name, audioSources3, len(n[0]) + len(n[1]) + 3.0f));
    } else if (name == "musicGameNormalLvlB") {
        const auto& n = gameNormalLvlClips;
        if (!ready(n, 4, {s1, s2})) return;
        PlayNow(s1, n[3]);
        PlayAfter(s2, n[2], len(n[3]));
        StartRoutine(WatchMusicEnd(name, audioSources2, len(n[3]) + 3.0f));
    } else if (name == "musicGameHardLvlA") {
        const auto& h = gameHardLvlClips;
        if (!ready(h, 4, {s1, s2, s3, s4})) return;
        float d = 0.0f;
        if (!repeat) {
            PlayNow(s1, h[0]);
            d = len(h[0]);
        }
        // With parts of 4, 10, 6 and 8 seconds, the first run starts them at 0, 4, 14 and 20 and
        // repeats at 28. A repeat has d at 0, so the remaining three start at 0, 10 and 16 and the
        // next repeat comes at 24.
        PlayAfter(s2, h[1], d);
        PlayAfter(s3, h[2], d + len(h[1]));
        PlayLastPart(s4, h[3], d + len(h[1]) + len(h[2]), [this] { RepeatCurrentMusic(); });
    } else if (name == "musicGameHardLvlB") {
        const auto& h = gameHardLvlClips;
        if (!ready(h, 6, {s1, s2, s3})) return;
        const AudioClipPtr& first = repeat ? h[1] : h[5];
        PlayNow(s1, first);
        const float d = len(first);
        PlayAfter(s2, h[2], d);
        PlayLastPart(s3, h[4], d + len(h[2]), [this] { RepeatCurrentMusic(); });
    } else if (name == "LevelComplete") {
        if (!s1 || !levelCompleteClip) return;
        PlayNow(s1, levelCompleteClip);
    }
}

void WAudioMusic::PlayLastPart(AudioSource* source, const AudioClipPtr& clip, float delay,
                               std::function<void()> callback) {
    PlayAfter(source, clip, delay);
    StartRoutine(InvokeAfter(delay + clip->length(), std::move(callback)));
}

void WAudioMusic::RepeatCurrentMusic() { StartMusic(currentMusicName, true); }

// The name is taken by value because the routine outlives the call that started it. With 30
// seconds of parts before the watched one, delayCheck is 33 and the first look comes after about
// 34.5 seconds, when that part should be well under way.
engine::Routine WAudioMusic::WatchMusicEnd(std::string name, engine::Ref<AudioSource> source, float delayCheck) {
    co_yield engine::WaitSeconds(delayCheck + 0.5f);
    for (;;) {
        co_yield engine::WaitSeconds(1.0);
        if (AudioSource* s = source.get(); s && !s->isPlaying()) {
            // Starts a new watcher for the new round, so this one has to end here.
            StartMusic(name, false);
            co_return;
        }
    }
}

engine::Routine WAudioMusic::InvokeAfter(float seconds, std::function<void()> callback) {
    co_yield engine::WaitSeconds(seconds);
    callback();
}

}  // namespace tamrik
