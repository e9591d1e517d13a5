// The texts the player reads, looked up by key in the table of the active language. The
// tables are the XML resources "Languages/EN/strings" and "Languages/CH/strings": every
// element named string with a name attribute is an entry, and the first of a repeated key
// counts. Values may hold \n or \N (line break), \\ (backslash) and \' (apostrophe).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/StaticState.h"

namespace tamrik {

class WLocalization {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // Chooses the language from the system language ("CH" for Chinese, else "EN") and loads
    // its table; a table that fails to load falls back to "EN". Called once at start-up.
    static void InitLanguage();
    // The key's text, escapes resolved; a missing key gives the key (line-break and
    // apostrophe escapes resolved). capitalizeFirst upper-cases the first character of a
    // text longer than one character.
    static std::string Get(const std::string& key, bool capitalizeFirst = false);
    // The text in upper case; a missing key in upper case.
    static std::string GetWithCaps(const std::string& key);
    // The text with its escapes resolved; a missing key unchanged.
    static std::string GetWithoutCaps(const std::string& key);
    // A font name by the active language.
    static std::string GetFontLow();

    static const std::string& activeLanguage() { return s_activeLanguage; }
    // The resource name of the main font for the active language: "Fonts/CJK" for Chinese,
    // "Fonts/Latin" for the others; empty before a table is loaded.
    static const std::string& font_main() { return s_fontMain; }
    static const Table& texts() { return s_texts; }

    // "CH" for Chinese, Chinese Simplified and Chinese Traditional, else "EN".
    static std::string SelectLanguage(engine::SystemLanguage language);
    // Reads a language's table; throws std::runtime_error when the resource is missing or
    // its XML is malformed.
    static Table ReadTable(const std::string& language);
    static std::string ResourcePath(const std::string& language) { return "Languages/" + language + "/strings"; }
    // No table loaded: English, every text its key, until InitLanguage runs again.
    static void ResetStatics() {
        s_activeLanguage = "EN";
        s_fontMain.clear();
        s_texts.clear();
    }

private:
    static void LoadLanguage(const std::string& language);

    static inline std::string s_activeLanguage = "EN";
    static inline std::string s_fontMain;
    static inline Table s_texts;
};

TAMRIK_RESET_STATICS(WLocalization);

}  // namespace tamrik
