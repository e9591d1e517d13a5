// What the foundation services ask of the layers above them: the player's sound switches (kept
// with the player's data), the plugin bridge's reports and the scene on show (the shell's), the
// fallback picture (the scene's picture library), the small stored properties and the lives'
// clock resets (the player data's, while its database is open). Each link has a plain
// implementation that answers as the game does without that layer; the layers above install
// the real ones.
#pragma once

#include <string>

#include "core/LifeStatusResets.h"
#include "core/PropertyTable.h"
#include "engine/StaticState.h"
#include "engine/render/Sprite.h"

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
    // The scene the music follows, "Map" or "GamePlay" (plain: the engine's active scene).
    virtual std::string CurrentSceneName();
    // The picture shown for a picture that is missing (plain: the white sprite).
    virtual engine::SpritePtr DefaultImage();
};

class CoreLinks {
public:
    static ICoreShell& Shell();
    static IPropertyTable& Properties();
    static ILifeStatusResets& Lives();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetShell(ICoreShell* link);
    static void SetProperties(IPropertyTable* table);
    static void SetLives(ILifeStatusResets* lives);
    // The plain links go back in; the in-memory property table is emptied.
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(CoreLinks);

}  // namespace tamrik
