// Files of the player's own in the private folder, written so that a crash or a full disk
// never leaves a short file that looks complete.
#pragma once

#include <string>
#include <string_view>

namespace tamrik {

// Writes the bytes to a file readable by this user only and syncs it to disk. With mustBeNew
// an existing file is an error; otherwise it is truncated first. False with the reason in
// `error`; a file left behind by a failure is the caller's to remove. `opened`, when given,
// tells whether the file was opened (made, with mustBeNew) before any failure.
bool WritePrivateFile(const std::string& path, std::string_view bytes, bool mustBeNew, std::string& error,
                      bool* opened = nullptr);

}  // namespace tamrik
