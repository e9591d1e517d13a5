// The cloud key-value store of the desktop build: a file "cloud_store.json" in the data
// folder (one JSON object of texts), written atomically. A read is answered as the platform
// does, with the message "OnBackupRestore" to "NativeSupportToolProxy".
#pragma once

#include <optional>
#include <string>

namespace platform {

class CloudStore {
public:
    static constexpr const char* kFileName = "cloud_store.json";
    static constexpr const char* kProxyObject = "NativeSupportToolProxy";
    static constexpr const char* kRestoreMessage = "OnBackupRestore";

    // Stores the value under the key; false (with a log line) when the file cannot be written.
    static bool Write(const std::string& key, const std::string& value);
    // The stored value; none when the key (or the file) is absent or the file is unreadable.
    static std::optional<std::string> Read(const std::string& key);
    // Sends the stored record of the key to the proxy object; nothing is sent for an absent key.
    static void RequestRead(const std::string& key);
    static std::string FilePath();
};

}  // namespace platform
