// Typed access to the engine's settings store that keeps every value as text: numbers in
// invariant decimal form, flags as "True" / "False". Values are stored as given (nothing is
// encrypted).
#pragma once

#include <cstdint>
#include <string>

namespace tamrik {

class PlayerPrefsText {
public:
    // The stored text; the default when the key is absent.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // Typed getters read the text (the default's text when absent) and parse it; a text that
    // does not parse gives 0 (false), not the default.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static uint32_t GetUInt(const std::string& key, uint32_t defaultValue = 0);
    static void SetUInt(const std::string& key, uint32_t value);
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static void SetLong(const std::string& key, int64_t value);
    static uint64_t GetULong(const std::string& key, uint64_t defaultValue = 0);
    static void SetULong(const std::string& key, uint64_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace tamrik
