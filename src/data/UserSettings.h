// How the game is set up for this player: language, sound effects, music, notifications and
// chat switches ("t" / "f" in `simple_properties`), and a count of application starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/IReset.h"
#include "engine/Application.h"
#include "engine/StaticState.h"

namespace tamrik {

class UserSettings : public IReset {
public:
    static UserSettings& Instance();
    static void ResetStatics();

    std::string GetLanguage();
    bool SetLanguage(const std::string& code);
    bool IsFxEnabled();
    bool IsMusicEnabled();
    bool IsNotificationsEnabled();
    bool IsChatEnabled();
    bool SetFxEnabled(bool on);
    bool SetMusicEnabled(bool on);
    bool SetNotificationsEnabled(bool on);
    bool SetChatEnabled(bool on);
    // The start count of this run.
    int32_t PlayCount() const { return m_playCount; }
    // Settings stay across a reset.
    void Reset() override {}

    static std::string LanguageCodeOf(engine::SystemLanguage language);

private:
    UserSettings();
    bool Flag(const char* key, bool whenAbsent);
    bool StoreFlag(const char* key, bool on);

    int32_t m_playCount = 0;
};

TAMRIK_RESET_STATICS(UserSettings);

}  // namespace tamrik
