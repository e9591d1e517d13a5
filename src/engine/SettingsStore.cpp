/*
 * Holds the settings in one in-memory map of typed values, backed by a JSON file in the persistent
 * data folder. Each access goes through loaded(), which reads the file on first use and again when
 * the data folder's path has changed. Setters and deletes touch the map alone, so a reload loses
 * whatever Save has not yet written. Save turns the whole map into text and replaces the file with
 * it.
 */
#include "engine/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/TempFiles.h"
#include "engine/WallClock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
using Value = std::variant<int, float, std::string>;

// `file` is the path the values were loaded for; loaded() compares it with the current data folder
// to notice a change.
struct Store {
    bool loaded = false;
    std::string file;
    std::map<std::string, Value> values;
};
Store& store() {
    static Store s;
    return s;
}

// The file keeps each value with its type: {"key": {"i": 3}} / {"f": 0.5} / {"s": "text"}.
void Load(Store& s) {
    // Set before the file is looked for, so a missing file counts as loaded, with an empty map,
    // and is not looked for at each access.
    s.loaded = true;
    s.values.clear();
    s.file = Application::persistentDataPath() + "/settings-store.json";
    std::error_code ec;
    if (!fs::exists(s.file, ec)) return;
    std::ifstream in(s.file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        nlohmann::json j = nlohmann::json::parse(ss.str());
        // Valid JSON of another shape, such as a list, takes the same path as text that does not
        // parse.
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, v] : j.items()) {
            // An entry must have exactly one type tag: {"i": 3, "s": "x"} is passed over, and
            // since Save writes from the map alone, the next save leaves it out.
            if (!v.is_object() || v.size() != 1) continue;
            // A value that its type cannot hold (an int past 32 bits, a float past a float's
            // range) reads as missing, as one of another type does.
            if (v.contains("i") && v["i"].is_number_integer()) {
                // An unsigned number past int64 would wrap when read as signed:
                // 18446744073709551615 would become -1 and pass the range check. Anything unsigned
                // above INT32_MAX is therefore turned into 2147483648, which the check below
                // rejects.
                const int64_t n = v["i"].is_number_unsigned() && v["i"].get<uint64_t>() > uint64_t(INT32_MAX)
                                      ? int64_t(INT32_MAX) + 1
                                      : v["i"].get<int64_t>();
                if (n >= INT32_MIN && n <= INT32_MAX) s.values[k] = static_cast<int>(n);
            } else if (v.contains("f") && v["f"].is_number()) {
                // Read as a double first, so that 1e39 can be compared with a float's largest
                // value before the narrowing cast.
                const double d = v["f"].get<double>();
                if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()))
                    s.values[k] = static_cast<float>(d);
            } else if (v.contains("s") && v["s"].is_string()) {
                s.values[k] = v["s"].get<std::string>();
            }
        }
    } catch (const std::exception& e) {
        // Keep the damaged file aside so the next save does not destroy what it held.
        const std::string aside = FreeAsideName(s.file + ".corrupt-" + std::to_string(WallClock::UtcNowMicros() / 1000000));
        fs::rename(s.file, aside, ec);
        Debug::LogError("Settings store file " + s.file + " is corrupt (" + e.what() + "); starting empty, damaged copy kept as " + aside);
        s.values.clear();
    }
}

Store& loaded() {
    Store& s = store();
    if (!s.loaded || s.file != Application::persistentDataPath() + "/settings-store.json") Load(s);
    return s;
}
}  // namespace

void SettingsStore::SetInt(const std::string& key, int value) { loaded().values[key] = value; }
int SettingsStore::GetInt(const std::string& key, int def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    // The type is checked first because std::get throws on another alternative. Nothing is
    // converted: a key set with SetFloat reads here as the default.
    if (it == v.end() || !std::holds_alternative<int>(it->second)) return def;
    return std::get<int>(it->second);
}
void SettingsStore::SetFloat(const std::string& key, float value) { loaded().values[key] = value; }
float SettingsStore::GetFloat(const std::string& key, float def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<float>(it->second)) return def;
    return std::get<float>(it->second);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) { loaded().values[key] = value; }
std::string SettingsStore::GetString(const std::string& key, const std::string& def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}
bool SettingsStore::HasKey(const std::string& key) { return loaded().values.count(key) > 0; }
void SettingsStore::DeleteKey(const std::string& key) { loaded().values.erase(key); }
void SettingsStore::DeleteAll() { loaded().values.clear(); }

std::vector<std::string> SettingsStore::Keys() {
    // The map is ordered, so the keys come out sorted.
    std::vector<std::string> out;
    for (auto& [k, v] : loaded().values) out.push_back(k);
    return out;
}

bool SettingsStore::Save() {
    Store& s = loaded();
    // The folder belongs to another running game: its file is left to it.
    if (Application::dataFolderInUse()) return false;
    // Explicitly an object: a default json value is null, so an empty store would be written as
    // "null", which Load rejects as damaged.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        if (std::holds_alternative<int>(v)) j[k] = {{"i", std::get<int>(v)}};
        else if (std::holds_alternative<float>(v)) j[k] = {{"f", std::get<float>(v)}};
        else j[k] = {{"s", std::get<std::string>(v)}};
    }
    std::string text;
    try {
        // Throws on invalid UTF-8. The fallback puts U+FFFD in place of the bad bytes, so such a
        // text reads back changed after a reload.
        text = j.dump(1);
    } catch (const std::exception& e) {
        // Texts that are not valid UTF-8 cannot be stored in JSON.
        text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Owner-only: the store holds the player's account details.
    std::string error;
    if (!ReplaceWithOwnerOnlyFile(s.file, text, error)) {
        Debug::LogError("Settings store: cannot write " + s.file + ": " + error);
        return false;
    }
    return true;
}

std::string SettingsStore::FilePath() { return loaded().file; }
void SettingsStore::Reload() { Load(store()); }

}  // namespace engine
