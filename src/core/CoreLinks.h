// What the foundation services ask of the layers above them: the player's sound switches (kept
// with the player's data) and the plugin bridge's reports (the shell's). Each link has a plain
// implementation that answers as the game does without that layer; the start-up installs the
// real ones.
#pragma once

#include <string>

#include "engine/StaticState.h"

namespace tamrik {

class ICoreShell {
public:
    virtual ~ICoreShell() = default;
    // Sends one report through the plugin bridge (plain: there is no bridge; logged and dropped).
    virtual void Event(const std::string& name, const std::string& value);
    // The player's sound switches, given the audio manager's current ones (plain: no stored
    // settings, so the switches stay as they are).
    virtual bool IsFxEnabled(bool current) { return current; }
    virtual bool IsMusicEnabled(bool current) { return current; }
};

class CoreLinks {
public:
    static ICoreShell& Shell();
    // Installs the link (null puts the plain one back). The caller keeps ownership.
    static void SetShell(ICoreShell* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(CoreLinks);

}  // namespace tamrik
