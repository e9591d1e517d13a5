/*
 * Writes the whole buffer through a POSIX descriptor and reports success only after the write,
 * sync and close steps have passed.
 */
#include "data/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Application.h"

namespace tamrik {

bool WritePrivateFile(const std::string& path, std::string_view bytes, bool mustBeNew, std::string& error, bool* opened) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (opened) *opened = fd >= 0;
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues from done; an interrupted call
    // is retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    // Files in the throwaway data folder skip the sync.
    if (!engine::Application::isInThrowawayDataFolder(path) && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // close can report a delayed write error, so its result counts too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace tamrik
