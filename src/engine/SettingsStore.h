// Persistent key-value settings of the player (ints, floats and strings by key). Set and
// Delete change memory; the file is written on Save, on pause and at quit, atomically.
// A missing key, or one stored with another type, reads as the caller's default.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file (temporary file, then rename). Returns false, with a log line, when
    // the write failed; memory keeps the values.
    static bool Save();
    static std::vector<std::string> Keys();

    // The file behind the store; changing it drops what memory holds (tests, data-dir changes).
    static std::string FilePath();
    static void Reload();
};

}  // namespace engine
