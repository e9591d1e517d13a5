// Values set per build or per machine (mail server and login, advert ids, server addresses):
// the environment variable TAMRIK_<KEY> (the key in upper case, other characters as "_") when
// it is set, else the key's value in "config/settings.json" of the data folder, else empty.
// Nothing of these values is ever logged.
#pragma once

#include <string>

namespace tamrik {

class BuildSettings {
public:
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // "true"/"1"/"yes" and JSON true are true; "false"/"0"/"no" and JSON false are false.
    static bool GetBool(const std::string& key, bool fallback = false);
    // The file read (in the current data folder).
    static std::string FilePath();
    static std::string EnvironmentName(const std::string& key);
};

}  // namespace tamrik
