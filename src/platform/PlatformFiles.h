// File helpers of the stand-ins: all of their files are in the data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class PlatformFiles {
public:
    // The data folder joined with the name.
    static std::string InDataFolder(const std::string& name);
    // Appends one line (a newline is added); false when the file cannot be written.
    static bool AppendLine(const std::string& path, const std::string& line);
    // Writes a temporary file and renames it over the path, so a reader sees the old text or
    // the new one, never a part. The file is its owner's only (mode 0600).
    static bool WriteAtomically(const std::string& path, const std::string& text);
    // None when the file is absent or unreadable.
    static std::optional<std::string> ReadAll(const std::string& path);
    // "yyyy-MM-dd HH:mm:ss" of a time in microseconds since 1970-01-01 (as read on its clock).
    static std::string DateTimeText(int64_t micros);
};

}  // namespace platform
