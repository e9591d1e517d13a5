// Pictures made by code, kept on disk once made: drawn art (per name and size) and the large
// resampled copies of it, so that a new process shows a scene without painting it again.
// Each entry is filed under the build of the running program (its build id), so a program
// whose drawing code changed never reads another build's pictures; the folders of older
// builds are removed when a cache is opened. The cache is off until the program opens it
// (the game does; tests and tools draw everything themselves).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class ArtCache {
public:
    // Keeps pictures under `folder`/<build id>/ (made when missing). False, and the cache
    // stays off, when the folder cannot be made or the program has no build id.
    static bool Open(const std::string& folder);
    // The same under the given build id (hex digits) instead of the program's own.
    static bool Open(const std::string& folder, const std::string& buildId);
    static void Close();
    static bool enabled();
    // The folder in use (the build's own), empty when off.
    static const std::string& folder();

    // The picture kept under `key` at that size, if any. A file that does not hold it whole
    // (cut short, too long, made by another build or layout, a wrong check sum) is refused
    // with a logged error and removed, so that the picture drawn instead is kept in its place.
    static std::optional<Bitmap> Find(const std::string& key, int width, int height);
    // Whether a file is kept under `key` at that size (neither read nor checked: Find and Map
    // do that).
    static bool Has(const std::string& key, int width, int height);

    // A kept picture seen through a read-only mapping of its file, neither copied nor held
    // twice: for pictures that are only ever drawn from (resampled copies). The mapping stays
    // valid while the file is replaced (the cache renames new files over old ones).
    class Picture {
    public:
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;
        ~Picture();
        const uint32_t* pixels() const { return m_pixels; }
        int width() const { return m_width; }
        int height() const { return m_height; }

    private:
        friend class ArtCache;
        Picture() = default;
        void* m_map = nullptr;
        size_t m_size = 0;
        const uint32_t* m_pixels = nullptr;
        int m_width = 0, m_height = 0;
    };
    // The same as Find, mapped: checked as Find checks it, refused and removed the same way.
    static std::shared_ptr<const Picture> Map(const std::string& key, int width, int height);
    // Keeps a picture under `key`, with a check sum (written to a temporary file, then renamed: processes that
    // share the folder never read half a file).
    static void Keep(const std::string& key, const Bitmap& image);

    // The running program's build id as hex digits (empty when it has none).
    static const std::string& BuildId();
    // Pictures found and made since the cache was opened.
    static int hits();
    static int misses();
};

}  // namespace engine
