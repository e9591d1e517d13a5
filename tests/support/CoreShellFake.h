// A core link of the test's own: it answers the scene on show, the fallback picture and the
// sound switches, and takes the reports, as the test sets them, and passes everything else to the link that was
// installed before it (the game's, where the suite has the start-up). An answer left empty is
// the plain link's.
#pragma once

#include <functional>
#include <string>

#include "core/CoreLinks.h"

namespace testing_support {

class CoreShellFake : public tamrik::ICoreShell {
public:
    std::function<std::string()> sceneName;
    std::function<engine::SpritePtr()> defaultImage;
    std::function<bool()> fxEnabled;
    std::function<bool()> musicEnabled;
    std::function<void(const std::string& name, const std::string& value)> event;

    CoreShellFake() = default;
    CoreShellFake(const CoreShellFake&) = delete;
    CoreShellFake& operator=(const CoreShellFake&) = delete;
    // A fake that goes while installed puts the link it replaced back.
    ~CoreShellFake() override {
        if (&tamrik::CoreLinks::Shell() == this) tamrik::CoreLinks::SetShell(m_next);
    }

    // Puts the fake in front of the current link (again after a reset of the game's state).
    void Install() {
        tamrik::ICoreShell& current = tamrik::CoreLinks::Shell();
        if (&current != this) m_next = &current;
        tamrik::CoreLinks::SetShell(this);
    }

    void Event(const std::string& name, const std::string& value) override {
        if (event) event(name, value);
        else m_next->Event(name, value);
    }
    bool IsFxEnabled(bool current) override { return fxEnabled ? fxEnabled() : m_next->IsFxEnabled(current); }
    bool IsMusicEnabled(bool current) override { return musicEnabled ? musicEnabled() : m_next->IsMusicEnabled(current); }
    std::string CurrentSceneName() override { return sceneName ? sceneName() : ICoreShell::CurrentSceneName(); }
    engine::SpritePtr DefaultImage() override { return defaultImage ? defaultImage() : ICoreShell::DefaultImage(); }

private:
    tamrik::ICoreShell* m_next = nullptr;
};

}  // namespace testing_support
