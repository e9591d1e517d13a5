// Results of the log upload, handed back to the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tamrik {

// Packing: success, and the packed file's path (none when the request failed before any work).
using CompressComplete = std::function<void(bool success, const std::optional<std::string>& path)>;
// Mailing: success.
using SendMailComplete = std::function<void(bool success)>;
// What a ThreadAdapter runs on the main thread.
using MainThreadAction = std::function<void()>;

}  // namespace tamrik
