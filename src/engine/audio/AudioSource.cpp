/*
 * Keeps each play as a Voice whose start time on the engine's clock says where it is, and makes
 * the back end follow. Play, PlayDelayed and PlayOneShot create voices, Sync removes the finished
 * ones and starts those that are due but silent, and StartSound is the one place that starts a
 * channel. Questions such as isPlaying and time are answered from the clock, never from the
 * device. The clip's voice uses the reserved channel, which outlives it; a one-shot borrows a
 * channel and EndVoice hands it back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// A play the device finished this close to its end is left to end by the clock.
constexpr int64_t kRestartMargin = 50000;
// In seconds, unlike the margin above, which is in microseconds.
constexpr double kSnapToStart = 0.03;
}  // namespace

AudioSource::AudioSource() { AudioSystem::Get().Register(this); }

AudioSource::~AudioSource() {
    // Voices end first, while their channels are still ours; the reserved one is released after
    // that, since EndVoice just stops it.
    Stop();
    AudioSystem& sys = AudioSystem::Get();
    if (m_reserved >= 0) sys.backend().ReleaseChannel(m_reserved);
    sys.Unregister(this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    std::string where = gameObject() ? gameObject()->Path() : std::string("?");
    Debug::LogWarning(std::string("AudioSource.") + what + " on " + where + ": cannot play a disabled audio source");
    return false;
}

// Microseconds into the play, negative while a delay runs. A pause freezes it: with a start of
// 2000000 and a pause at 2500000 it stays 500000 whatever the time is now.
int64_t AudioSource::Position(const Voice& v, int64_t now) const {
    return (v.pausedAt >= 0 ? v.pausedAt : now) - v.start;
}

bool AudioSource::Finished(const Voice& v, int64_t now) const {
    int64_t pos = Position(v, now);
    if (pos < 0) return false;  // still waiting for its delay
    int64_t len = v.clip->lengthMicros();
    // A looping clip of no length does finish, since it would otherwise play for ever without a
    // sound.
    if (Loops(v) && len > 0) return false;
    return pos >= len;
}

float AudioSource::VoiceVolume(const Voice& v) const { return m_mute ? 0.0f : m_volume * v.scale; }

// Does nothing for a voice that is paused, waiting or failed, so callers need not check. For a
// loop the position is first brought into the current pass: 5 seconds into a 2 second clip starts
// at offset 1.
void AudioSource::StartSound(Voice& v, int64_t now) {
    AudioBackend& b = AudioSystem::Get().backend();
    if (!b.audible() || v.failed || v.pausedAt >= 0) return;
    int64_t pos = Position(v, now);
    if (pos < 0) return;
    int64_t len = v.clip->lengthMicros();
    if (Loops(v) && len > 0) pos %= len;
    if (v.channel < 0) {
        if (v.oneShot) {
            v.channel = b.BorrowChannel();
        } else {
            // Reserved at the first sound and then kept, so a source that never plays its clip
            // takes no channel. If none was to be had, the next voice asks again.
            if (m_reserved < 0) m_reserved = b.ReserveChannel();
            v.channel = m_reserved;
        }
    }
    // A start a frame or two late plays from the top: the whole clip (and a clean loop) is
    // worth more than those few milliseconds.
    double offset = double(pos) / 1e6;
    if (offset < kSnapToStart) offset = 0.0;
    if (v.channel < 0 || !b.Start(v.channel, *v.clip, offset, Loops(v), VoiceVolume(v), v.pan)) {
        // Marked before the voice is ended so that Sync does not try again every frame. The voice
        // itself stays and runs out on the clock, so isPlaying does not depend on the device.
        v.failed = true;
        EndVoice(v);
    }
}

// Silences a voice on the back end and gives back a borrowed channel.
void AudioSource::EndVoice(Voice& v) {
    if (v.channel < 0) return;
    AudioBackend& b = AudioSystem::Get().backend();
    if (v.oneShot) b.ReleaseChannel(v.channel);
    else b.Stop(v.channel);
    // Makes a second call harmless and keeps a channel from being given back twice.
    v.channel = -1;
}

void AudioSource::StopMain() {
    if (!m_main) return;
    EndVoice(*m_main);
    m_main.reset();
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Assigning the same clip again leaves it playing.
    if (clip == m_clip) return;
    StopMain();
    m_clip = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    if (loop == m_loop) return;
    const int64_t now = AudioSystem::Now();
    if (m_main && !loop) {
        // Keep the pass that is under way: the clip ends when it next reaches its end.
        Voice& v = *m_main;
        // Moves the start forward by the passes already done. With a 2 second clip at 5 seconds,
        // inPass is 1: the start moves by 4 seconds and the device gets 1 second more. Without the
        // shift, Finished would see 5 against 2 and cut the sound at once. Turning looping on
        // needs no step here, as Sync starts the next pass when the device falls silent.
        int64_t len = v.clip->lengthMicros();
        int64_t pos = Position(v, now);
        if (len > 0 && pos > 0) {
            int64_t inPass = pos % len;
            v.start += pos - inPass;
            if (v.channel >= 0) AudioSystem::Get().backend().StopAfter(v.channel, double(len - inPass) / 1e6);
        }
    }
    m_loop = loop;
}

// Voices without a channel need no call; StartSound works out their volume when they begin.
void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& b = AudioSystem::Get().backend();
    if (m_main && m_main->channel >= 0) b.SetVolume(m_main->channel, VoiceVolume(*m_main));
    for (Voice& v : m_oneShots)
        if (v.channel >= 0) b.SetVolume(v.channel, VoiceVolume(v));
}

void AudioSource::setMute(bool mute) {
    m_mute = mute;
    // Setting the same volume again sends the new result to each channel in use. m_volume is
    // untouched, so unmuting brings the old level back.
    setVolume(m_volume);
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !m_clip) return;
    const int64_t now = AudioSystem::Now();
    // Resuming goes through UnPause and so wakes paused one-shots too.
    if (m_main && m_main->pausedAt >= 0 && !Finished(*m_main, now)) {
        UnPause();
        return;
    }
    StopMain();
    m_main = Voice{m_clip, now};
    StartSound(*m_main, now);
}

void AudioSource::PlayDelayed(float delay) {
    if (!CanPlay("PlayDelayed") || !m_clip) return;
    const int64_t now = AudioSystem::Now();
    StopMain();
    // Rounded to the nearest microsecond, 0.25 becoming 250000; a negative or NaN delay fails the
    // test and means none.
    int64_t wait = delay > 0 ? int64_t(double(delay) * 1e6 + 0.5) : 0;
    m_main = Voice{m_clip, now + wait};
    StartSound(*m_main, now);  // sounds at once when there is no delay, else from Sync
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale, float pan) {
    if (!clip) {
        Debug::LogWarning("AudioSource.PlayOneShot was called with no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    const int64_t now = AudioSystem::Now();
    Voice v{clip, now};
    v.scale = std::max(0.0f, volumeScale);
    // clamp would let NaN through, so a pan that is not finite goes to the middle.
    v.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    v.oneShot = true;
    m_oneShots.push_back(std::move(v));
    // Started after it is stored, so that the channel is noted in the voice Sync and Stop will
    // see.
    StartSound(m_oneShots.back(), now);
}

void AudioSource::Pause() {
    const int64_t now = AudioSystem::Now();
    AudioBackend& b = AudioSystem::Get().backend();
    // A voice still in its delay is paused as well and keeps the rest of its wait.
    auto pause = [&](Voice& v) {
        if (v.pausedAt >= 0 || Finished(v, now)) return;
        v.pausedAt = now;
        if (v.channel >= 0) b.Pause(v.channel);
    };
    if (m_main) pause(*m_main);
    for (Voice& v : m_oneShots) pause(v);
}

void AudioSource::UnPause() {
    const int64_t now = AudioSystem::Now();
    AudioBackend& b = AudioSystem::Get().backend();
    auto resume = [&](Voice& v) {
        if (v.pausedAt < 0) return;
        // Shifts the start by the length of the pause, so the position goes on where it stood:
        // start 1000000, paused at 1400000, resumed at 3000000 gives a start of 2600000 and a
        // position of 400000. pausedAt must be cleared before StartSound, which ignores paused
        // voices.
        v.start += now - v.pausedAt;
        v.pausedAt = -1;
        if (v.channel >= 0) b.Resume(v.channel);
        else StartSound(v, now);
    };
    if (m_main) resume(*m_main);
    for (Voice& v : m_oneShots) resume(v);
}

void AudioSource::Stop() {
    StopMain();
    for (Voice& v : m_oneShots) EndVoice(v);
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    const int64_t now = AudioSystem::Now();
    // A voice past its end counts as silent even before Sync has removed it.
    auto sounding = [&](const Voice& v) { return v.pausedAt < 0 && !Finished(v, now); };
    if (m_main && sounding(*m_main)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), sounding);
}

float AudioSource::time() const {
    if (!m_main) return 0.0f;
    const int64_t now = AudioSystem::Now();
    if (Finished(*m_main, now)) return 0.0f;
    int64_t pos = Position(*m_main, now);
    if (pos <= 0) return 0.0f;
    int64_t len = m_main->clip->lengthMicros();
    if (Loops(*m_main) && len > 0) pos %= len;
    return float(double(pos) / 1e6);
}

// Nothing is remembered, so enabling the source again does not bring its sounds back.
void AudioSource::OnDisable() { Stop(); }

// Touches channels only: the clock stands still too, so start and pausedAt stay right without a
// shift.
void AudioSource::OnApplicationPause(bool paused) {
    AudioBackend& b = AudioSystem::Get().backend();
    auto apply = [&](Voice& v) {
        if (v.channel < 0 || v.pausedAt >= 0) return;  // a source paused by the game stays paused
        if (paused) b.Pause(v.channel);
        else b.Resume(v.channel);
    };
    if (m_main) apply(*m_main);
    for (Voice& v : m_oneShots) apply(v);
}

void AudioSource::Sync(AudioBackend& backend, int64_t now) {
    if (!alive()) {  // destroyed this frame: silent at once, callbacks follow at frame end
        Stop();
        return;
    }
    if (m_main && Finished(*m_main, now)) StopMain();
    // The channels go back before the voices are erased, as a Voice does not release its own. Both
    // passes use the same `now` and so pick the same voices.
    for (Voice& v : m_oneShots)
        if (Finished(v, now)) EndVoice(v);
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [&](const Voice& v) { return Finished(v, now); }),
                     m_oneShots.end());
    if (!backend.audible()) return;
    auto mirror = [&](Voice& v) {
        if (v.failed || v.pausedAt >= 0 || Position(v, now) < 0) return;
        if (v.channel >= 0 && backend.IsSounding(v.channel)) return;
        // Due to sound but silent: a delayed start, a pass after looping was turned on, or a
        // new back end. Not when the clock is about to end it anyway.
        int64_t left = v.clip->lengthMicros() - Position(v, now);
        // A 1000000 clip at 960000 has 40000 left, under the margin, and is not started again for
        // its tail. A loop has no end to wait for and is restarted.
        if (!Loops(v) && left < kRestartMargin) return;
        StartSound(v, now);
    };
    if (m_main) mirror(*m_main);
    for (Voice& v : m_oneShots) mirror(v);
}

// Start times stay, so the next Sync starts each voice that is due on the new back end at its
// current position; a paused one waits for UnPause.
void AudioSource::ForgetChannels() {
    if (m_main) m_main->channel = -1;
    for (Voice& v : m_oneShots) v.channel = -1;
    m_reserved = -1;
}

// The clip stays assigned in m_clip, so a later Play can bring its data back.
void AudioSource::StopClip(const AudioClip* clip) {
    if (m_main && m_main->clip.get() == clip) StopMain();
    for (Voice& v : m_oneShots)
        if (v.clip.get() == clip) EndVoice(v);
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [&](const Voice& v) { return v.clip.get() == clip; }),
                     m_oneShots.end());
}

}  // namespace engine
