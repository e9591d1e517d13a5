#include "engine/TempFiles.h"

#include <atomic>
#include <filesystem>

#include <unistd.h>

namespace engine {

std::string UniqueTempPath(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::string FreeAsideName(const std::string& base) {
    std::error_code ec;
    if (!std::filesystem::exists(base, ec)) return base;
    for (int n = 2;; ++n) {
        std::string name = base + "-" + std::to_string(n);
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

}  // namespace engine
