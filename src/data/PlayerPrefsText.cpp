/*
 * Funnels typed reads and writes through GetString and SetString, so this class puts only text in
 * the store. A getter turns its default into text and sends it down the same path as a stored
 * value, and the file-local parsers turn the result back. Setters do not call Save, so a caller
 * that needs the values on disk at a given moment has to call it.
 */
#include "data/PlayerPrefsText.h"

#include <cctype>
#include <charconv>

#include "data/DataText.h"
#include "engine/SettingsStore.h"

namespace tamrik {

namespace {
// Trims spaces at both ends, then requires the rest to be one number that fits T: " +42 " gives
// 42, while "42x" gives 0 and "4294967296" gives 0 for uint32_t. A minus sign also gives 0, since
// from_chars takes none for unsigned types.
template <class T>
T ParseUnsigned(const std::string& text) {
    T out = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    // from_chars does not accept a leading plus, so it is stepped over first.
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc() || r.ptr != e || b == e) return 0;
    return out;
}

// from_chars ignores the locale, so the decimal separator is a dot on every device; exponents are
// accepted, and "1e3" gives 1000.
float ParseFloat(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    if (b < e && *b == '+') ++b;
    float out = 0;
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc() || r.ptr != e || b == e) return 0.0f;
    return out;
}

// Drops spaces anywhere in the text, not just at the ends, and ignores case, which lets the stored
// "True" match. Other texts, "1" included, are false.
bool ParseBool(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ' ') t += char(std::tolower(static_cast<unsigned char>(c)));
    return t == "true";
}
}  // namespace

std::string PlayerPrefsText::GetString(const std::string& key, const std::string& defaultValue) {
    if (!engine::SettingsStore::HasKey(key)) return defaultValue;
    return engine::SettingsStore::GetString(key, defaultValue);
}

void PlayerPrefsText::SetString(const std::string& key, const std::string& value) { engine::SettingsStore::SetString(key, value); }

int32_t PlayerPrefsText::GetInt(const std::string& key, int32_t defaultValue) {
    return ParseInt32(GetString(key, std::to_string(defaultValue))).value_or(0);
}
void PlayerPrefsText::SetInt(const std::string& key, int32_t value) { SetString(key, std::to_string(value)); }

uint32_t PlayerPrefsText::GetUInt(const std::string& key, uint32_t defaultValue) {
    return ParseUnsigned<uint32_t>(GetString(key, std::to_string(defaultValue)));
}
void PlayerPrefsText::SetUInt(const std::string& key, uint32_t value) { SetString(key, std::to_string(value)); }

int64_t PlayerPrefsText::GetLong(const std::string& key, int64_t defaultValue) {
    return ParseInt64(GetString(key, std::to_string(defaultValue))).value_or(0);
}
void PlayerPrefsText::SetLong(const std::string& key, int64_t value) { SetString(key, std::to_string(value)); }

uint64_t PlayerPrefsText::GetULong(const std::string& key, uint64_t defaultValue) {
    return ParseUnsigned<uint64_t>(GetString(key, std::to_string(defaultValue)));
}
void PlayerPrefsText::SetULong(const std::string& key, uint64_t value) { SetString(key, std::to_string(value)); }

float PlayerPrefsText::GetFloat(const std::string& key, float defaultValue) {
    return ParseFloat(GetString(key, FloatText(defaultValue)));
}
void PlayerPrefsText::SetFloat(const std::string& key, float value) { SetString(key, FloatText(value)); }

bool PlayerPrefsText::GetBool(const std::string& key, bool defaultValue) {
    return ParseBool(GetString(key, defaultValue ? "True" : "False"));
}
void PlayerPrefsText::SetBool(const std::string& key, bool value) { SetString(key, value ? "True" : "False"); }

bool PlayerPrefsText::HasKey(const std::string& key) { return engine::SettingsStore::HasKey(key); }
void PlayerPrefsText::DeleteKey(const std::string& key) { engine::SettingsStore::DeleteKey(key); }
void PlayerPrefsText::DeleteAll() { engine::SettingsStore::DeleteAll(); }
bool PlayerPrefsText::Save() { return engine::SettingsStore::Save(); }

}  // namespace tamrik
