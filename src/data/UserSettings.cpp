/*
 * Reads and writes the player's settings straight through the property store, without caching
 * them, so each getter sees the latest stored value. The exception is the start count, which is
 * raised once when the instance is created and then kept in memory. Getters fall back to a default
 * when nothing is stored, and setters return whether the write succeeded.
 */
#include "data/UserSettings.h"

#include "data/DataGuard.h"
#include "data/DataLinks.h"
#include "data/DataText.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/EnumNames.h"

namespace tamrik {

namespace {
std::unique_ptr<UserSettings> g_instance;
constexpr LogTags kTag = LogTags::Common;
SimpleDbPropertyDao& Store() { return SimpleDbPropertyDao::Instance(); }
}  // namespace

UserSettings& UserSettings::Instance() {
    if (!g_instance) g_instance.reset(new UserSettings());
    return *g_instance;
}

void UserSettings::ResetStatics() { g_instance.reset(); }

UserSettings::UserSettings() {
    // Counts this start once per run.
    m_playCount = GuardWriteOr(kTag, "Counting the start", 1, [] {
        // A stored 7 gives 8. A missing row or text that is not a number gives 1, which is also
        // the fallback if the store fails.
        auto stored = Store().FindValueByKey("StartCounter");
        int32_t count = stored ? ParseInt32(stored).value_or(0) + 1 : 1;
        Store().UpdateOrCreateValueByKey("StartCounter", std::to_string(count));
        return count;
    });
}

namespace {
// The languages the back end tells apart by code; every other is English.
constexpr engine::EnumName<engine::SystemLanguage> kLanguageCodes[] = {
    {engine::SystemLanguage::French, "fr"},
    {engine::SystemLanguage::German, "de"},
    {engine::SystemLanguage::Italian, "it"},
    {engine::SystemLanguage::Japanese, "ja"},
    {engine::SystemLanguage::Portuguese, "pt-BR"},
    {engine::SystemLanguage::Russian, "ru"},
    {engine::SystemLanguage::Spanish, "es"},
    {engine::SystemLanguage::Turkish, "tr"},
};
}  // namespace

std::string UserSettings::LanguageCodeOf(engine::SystemLanguage language) { return engine::NameOf(kLanguageCodes, language, "en"); }

// A stored choice wins over the system language. The system's code is not written back, so until a
// choice is stored the result follows the system setting.
std::string UserSettings::GetLanguage() {
    auto stored = GuardDb(kTag, "Reading the language", std::optional<std::string>(), [] { return Store().FindValueByKey("SelectedLang"); });
    if (stored) return *stored;
    return LanguageCodeOf(engine::Application::systemLanguage());
}

bool UserSettings::SetLanguage(const std::string& code) {
    return GuardWrite(kTag, "Storing the language", [&] { Store().UpdateOrCreateValueByKey("SelectedLang", code); });
}

// Only the exact text t is on; any other stored text is off. The default serves both a missing row
// and a failed read.
bool UserSettings::Flag(const char* key, bool whenAbsent) {
    return GuardDb(kTag, "Reading a setting", whenAbsent, [&] {
        auto stored = Store().FindValueByKey(key);
        if (!stored) return whenAbsent;
        return *stored == "t";
    });
}

bool UserSettings::StoreFlag(const char* key, bool on) {
    return GuardWrite(kTag, "Storing a setting", [&] { Store().UpdateOrCreateValueByKey(key, std::string(on ? "t" : "f")); });
}

// Effects and music count as off until stored, while notifications count as on.
bool UserSettings::IsFxEnabled() { return Flag("FxEnabled", false); }
bool UserSettings::IsMusicEnabled() { return Flag("MusicEnabled", false); }
bool UserSettings::IsNotificationsEnabled() { return Flag("NotificationsEnabled", true); }

bool UserSettings::IsChatEnabled() {
    return GuardDb(kTag, "Reading a setting", true, [] {
        // The lookup itself supplies t for a missing row, so chat is on by default.
        auto stored = Store().FindValueByKey("ChatEnabled", std::string("t"));
        return stored == "t";
    });
}

bool UserSettings::SetFxEnabled(bool on) {
    bool stored = StoreFlag("FxEnabled", on);
    // The shell is told even if the write failed, so the switch takes effect in this run; the
    // return value reports only the storing.
    DataLinks::Shell().SetFxEnabled(on);
    return stored;
}

bool UserSettings::SetMusicEnabled(bool on) {
    bool stored = StoreFlag("MusicEnabled", on);
    DataLinks::Shell().SetMusicEnabled(on);
    return stored;
}

bool UserSettings::SetNotificationsEnabled(bool on) { return StoreFlag("NotificationsEnabled", on); }
bool UserSettings::SetChatEnabled(bool on) { return StoreFlag("ChatEnabled", on); }

}  // namespace tamrik
