/*
 * Writes files that only their owner can read, and replaces existing ones through a temporary
 * beside the target. The temporary's name carries the process id, which lets RemoveLeftoverTemps
 * recognise what other processes left in a folder. Failures come back as false with the system's
 * message in `error`.
 */
#include "engine/TempFiles.h"

#include <atomic>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Application.h"

namespace engine {

std::string UniqueTempPath(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // For example "a.json.tmp-4242-1"; the atomic counter keeps names apart between threads of one
    // process.
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

namespace {
// The process id of a temporary's name, or -1 when the name is not one UniqueTempPath makes.
long TempOwner(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return -1;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    // Both numbers must be present, and at most 18 digits of process id keep stol within a 64-bit
    // long.
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size() || dash > 18) return -1;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return -1;
    return std::stol(rest.substr(0, dash));
}
}  // namespace

int RemoveLeftoverTemps(const std::string& dir) {
    std::error_code ec;
    int removed = 0;
    const long self = long(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const long owner = TempOwner(entry.path().filename().string());
        // This process's own temporaries stay, as another thread may still be writing one.
        if (owner < 0 || owner == self) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::string FreeAsideName(const std::string& base) {
    std::error_code ec;
    if (!std::filesystem::exists(base, ec)) return base;
    for (int n = 2;; ++n) {
        std::string name = base + "-" + std::to_string(n);
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

bool WriteOwnerOnlyFile(const std::string& path, std::string_view bytes, std::string& error) {
    // O_EXCL refuses an existing file: the 0600 mode applies only on creation, so an older file
    // would keep its wider permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, and a short one continues from `done`.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else done += size_t(n);
    }
    // Flushed before the caller renames it, so a crash cannot leave the target's name on unwritten
    // data.
    ok = ok && (Application::isInThrowawayDataFolder(path) || ::fsync(fd) == 0);
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool ReplaceWithOwnerOnlyFile(const std::string& target, std::string_view bytes, std::string& error) {
    const std::string tmp = UniqueTempPath(target);
    std::error_code ec;
    if (!WriteOwnerOnlyFile(tmp, bytes, error)) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        error = ec.message();
        // This call overwrites `ec`, so the rename's message is taken first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
