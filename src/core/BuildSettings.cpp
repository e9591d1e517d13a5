/*
 * Looks up a setting by key, first in the environment and then in a JSON file, and hands it back
 * as text. GetBool interprets what GetString finds. Nothing is cached: a lookup that reaches the
 * file opens and parses it again, so an edited file counts from the next call.
 */
#include "core/BuildSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "engine/Application.h"

namespace tamrik {

namespace {

// The value of the key in the file, as text; none when the file or the key is missing. A
// file that does not parse is reported (by its path only) and read as empty.
std::optional<std::string> FromFile(const std::string& key) {
    const std::string path = BuildSettings::FilePath();
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; bad input yields a discarded value, which is tested
    // next.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogManager::Error(LogTags::Common, "The settings file {0} is not a JSON object; its values are not used", path);
        return std::nullopt;
    }
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return std::string(it->get<bool>() ? "true" : "false");
    // Numbers become their JSON text, so 587 is returned as "587".
    if (it->is_number()) return it->dump();
    LogManager::Error(LogTags::Common, "The setting {0} in {1} is not a text, number or switch", key, path);
    return std::nullopt;
}

}  // namespace

std::string BuildSettings::EnvironmentName(const std::string& key) {
    std::string name = "TAMRIK_";
    // For example, "store_url" becomes TAMRIK_STORE_URL. Keys that differ just in case or
    // punctuation share one variable.
    for (unsigned char c : key) name += std::isalnum(c) ? char(std::toupper(c)) : '_';
    return name;
}

std::string BuildSettings::FilePath() { return engine::Application::persistentDataPath() + "/config/settings.json"; }

std::string BuildSettings::GetString(const std::string& key, const std::string& fallback) {
    // A variable that is set but empty still wins over the file.
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) return env;
    return FromFile(key).value_or(fallback);
}

bool BuildSettings::GetBool(const std::string& key, bool fallback) {
    std::string v = GetString(key, "");
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (v == "true" || v == "1" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "no") return false;
    // Missing values and unknown words such as "on" both end here.
    return fallback;
}

}  // namespace tamrik
