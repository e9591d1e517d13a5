/*
 * Keeps one audio back end and a plain list of live sources, which it does not own. Calls that
 * need a back end pass through EnsureBackend, which boots one when there is none or when an
 * unforced choice no longer fits the headless state. Each replacement goes through Switch, whose
 * first call also hooks SyncAll into the world's BeforeRender phase.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources may outlive static destruction order at exit.
    static AudioSystem* s = new AudioSystem();
    return *s;
}

int64_t AudioSystem::Now() { return World::Get().time().unscaledTime; }

void AudioSystem::Boot() {
    m_forced = false;
    const bool headless = Application::isHeadless();
    if (headless) {
        Debug::Log("Audio: silent back end (headless run)");
        Switch(std::make_unique<SilentAudioBackend>(), Kind::Silent);
    } else {
        Use(Kind::Mixer);
        // Use has just marked the choice as forced; clearing that lets EnsureBackend keep
        // following the headless state.
        m_forced = false;
    }
    m_chosenHeadless = headless;
}

void AudioSystem::Use(Kind kind) {
    m_forced = true;
    m_chosenHeadless = Application::isHeadless();
    if (kind == Kind::Silent) {
        Debug::Log("Audio: silent back end");
        Switch(std::make_unique<SilentAudioBackend>(), Kind::Silent);
        return;
    }
    if (kind == Kind::Recording) {
        Debug::Log("Audio: recording back end");
        Switch(std::make_unique<RecordingAudioBackend>(), Kind::Recording);
        return;
    }
    // The silent back end also keeps m_backend non-null while Open runs and if it fails.
    if (m_backend) Switch(std::make_unique<SilentAudioBackend>(), Kind::Silent);  // close the old device first
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Debug::LogWarning("Audio: cannot open the sound device (" + error + "); playing silently");
        Switch(std::make_unique<SilentAudioBackend>(), Kind::Silent);
        return;
    }
    Debug::Log("Audio: SDL mixer at " + std::to_string(mixer->frequency()) + " Hz");
    Switch(std::move(mixer), Kind::Mixer);
}

void AudioSystem::Switch(std::unique_ptr<AudioBackend> next, Kind kind) {
    // Channel numbers mean something only to the back end that gave them out, so this comes before
    // the old one is destroyed.
    for (AudioSource* s : m_sources) s->ForgetChannels();
    m_backend = std::move(next);  // the old back end stops its channels as it goes
    m_kind = kind;
    if (!m_systemAdded) {
        m_systemAdded = true;
        World::Get().AddSystem(World::Phase::BeforeRender, [this] { SyncAll(); });
    }
}

void AudioSystem::EnsureBackend() {
    // A new run of the engine may have switched between headless and windowed.
    if (!m_backend || (!m_forced && m_chosenHeadless != Application::isHeadless())) Boot();
}

RecordingAudioBackend* AudioSystem::recording() {
    EnsureBackend();
    // The cast relies on Switch setting m_kind together with m_backend.
    return m_kind == Kind::Recording ? static_cast<RecordingAudioBackend*>(m_backend.get()) : nullptr;
}

AudioBackend& AudioSystem::backend() {
    EnsureBackend();
    return *m_backend;
}

void AudioSystem::Register(AudioSource* source) {
    EnsureBackend();
    m_sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void AudioSystem::StopClip(AudioClip* clip) {
    // Sources stop first, so the clip is out of use when its decoded data is released.
    for (AudioSource* s : m_sources) s->StopClip(clip);
    // Whatever was decoded for the clip goes with it.
    if (m_backend) m_backend->ReleaseClip(*clip);
}

void AudioSystem::SyncAll() {
    // Fetched before the loop, as this may switch back ends; all sources then share one back end
    // and one time.
    AudioBackend& b = backend();
    const int64_t now = Now();
    for (AudioSource* s : m_sources) s->Sync(b, now);  // no callbacks run here
}

}  // namespace engine
