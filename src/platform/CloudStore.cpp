/*
 * Keeps string values in one JSON file and rereads it on each call, so nothing is cached in
 * between. Write loads the whole object, sets one key and replaces the file; RequestRead goes
 * through Read and passes the value on as a message.
 */
#include "platform/CloudStore.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessages.h"

namespace platform {

namespace {
// The stored object; empty when the file is absent, and none when it cannot be read.
std::optional<nlohmann::json> Load() {
    auto text = PlatformFiles::ReadAll(CloudStore::FilePath());
    // An absent file gives an empty object, so the first Write creates it.
    if (!text) return nlohmann::json::object();
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Cloud store: " + CloudStore::FilePath() + " is not a JSON object; it is left as it is");
        return std::nullopt;
    }
    return j;
}
}  // namespace

std::string CloudStore::FilePath() { return PlatformFiles::InDataFolder(kFileName); }

bool CloudStore::Write(const std::string& key, const std::string& value) {
    auto j = Load();
    if (!j) return false;  // never overwrite a record we cannot read
    (*j)[key] = value;
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default would
    // throw.
    if (!PlatformFiles::WriteAtomically(FilePath(), j->dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
        engine::Debug::LogError("Cloud store: " + FilePath() + " could not be written");
        return false;
    }
    return true;
}

std::optional<std::string> CloudStore::Read(const std::string& key) {
    auto j = Load();
    if (!j) return std::nullopt;
    auto it = j->find(key);
    // A value of another JSON type counts as absent.
    if (it == j->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void CloudStore::RequestRead(const std::string& key) {
    auto value = Read(key);
    if (!value) return;
    PlatformMessages::Send(kProxyObject, kRestoreMessage, *value);
}

}  // namespace platform
