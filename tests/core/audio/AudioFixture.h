// A headless engine with the audio statics reset, the player's sound switches answered by a
// core link of the test's own, log lines on the engine console, and a record of every
// one-shot the audio manager starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LogManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WAudioMusic.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "support/CoreShellFake.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

namespace audio_test {

// Runs a function in every Update (or LateUpdate) of its object.
class Caller : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

struct Played {
    std::string clip;
    const engine::AudioSource* source;
    float volume;
    int frame;
};

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        m_shell.sceneName = [this] { return scene; };
        // The player's stored switches, as the game's link answers them.
        m_shell.fxEnabled = [this] { return storedFx; };
        m_shell.musicEnabled = [this] { return storedMusic; };
        m_shell.Install();
        tamrik::AudioManager::ClipPlayed.Add([this](const engine::AudioClipPtr& c, engine::AudioSource& s, float v) {
            played.push_back({c ? c->name() : std::string(), &s, v, engine::Time::frameCount()});
        });
    }
    void TearDown() override {
        m_host.reset();
        Reset();
        EngineTest::TearDown();
    }
    // A fresh start of the game; its log goes to the engine console, which the test records.
    static void Reset() {
        engine::StaticState::ResetAll();
        engine::AudioClip::ClearCache();
        tamrik::LogManager::SetLogToConsole(true);
    }

    // A library with every clip set (sounds made by code).
    tamrik::AudioLibrary* MakeLibrary() {
        auto* lib = engine::GameObject::Create("AudioLibrary")->AddComponent<tamrik::AudioLibrary>();
        lib->AssignDefaultClips();
        return lib;
    }
    // The player's switches as stored, then a manager that reads them.
    tamrik::AudioManager* MakeManager(bool fx = true, bool music = false) {
        storedFx = fx;
        storedMusic = music;
        return tamrik::AudioManager::Create();
    }
    static engine::AudioClipPtr ClipOf(const std::string& name, float seconds) {
        constexpr int kRate = 10000;
        return engine::AudioClip::Create(name, int(seconds * kRate + 0.5f), 1, kRate);
    }
    Caller* MakeCaller(const std::string& name = "Caller") {
        return engine::GameObject::Create(name)->AddComponent<Caller>();
    }
    int CountPlayed(const std::string& clip) const {
        int n = 0;
        for (const Played& p : played) n += p.clip == clip ? 1 : 0;
        return n;
    }
    engine::AudioSource* music() { return tamrik::AudioManager::instance()->CurrentMusicSource.get(); }
    engine::AudioSource* loop() { return tamrik::AudioManager::instance()->CurrentLoopFxSource.get(); }
    engine::AudioSource* fx() { return tamrik::AudioManager::instance()->CurrentFxSource.get(); }
    std::string MusicClipName() {
        engine::AudioSource* m = music();
        return m && m->clip() ? m->clip()->name() : std::string();
    }

    std::string scene = "Other";
    // The player's sound switches as the game stores them.
    bool storedFx = true;
    bool storedMusic = false;
    // Answers `scene` as the scene on show and the stored sound switches.
    testing_support::CoreShellFake m_shell;
    std::vector<Played> played;

private:
};

}  // namespace audio_test
