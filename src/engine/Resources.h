// Shipped content by path without extension under the resources folder: texts, bytes and
// (through loaders the other engine libraries register) templates, sprites and clips.
// A missing resource gives none and a log line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The resources folder: TAMRIK_RESOURCES_DIR, else the build's source resources, else a
    // "resources" folder next to the executable or its parent. A resource not found there is
    // looked for among those the build makes (TAMRIK_GENERATED_RESOURCES_DIR, else the build
    // folder's generated-resources/).
    static const std::string& Root();
    static void SetRoot(const std::string& dir);

    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    // Same, without the log line for a missing resource.
    static std::optional<std::string> TryLoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // The file behind a resource path, or empty. Tries the extensions in order.
    static std::string FindFile(const std::string& path);
    // Which file a resource's text is read from and that file's size, last change and identity:
    // one who keeps what was made from a text can tell from an equal stamp that the text is
    // the same without reading it again. None for a text put in place of the files, for a
    // resource not found, and for a file changed in the last two seconds (or in the future): a
    // change within the same tick of the file system's clock could leave the stamp as it was.
    struct FileStamp {
        std::string file;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);
    // Whether a file or folder change made at `changedSeconds` (wall clock, seconds since the
    // epoch) is old enough that any later change moves its times: one made within the same
    // couple of seconds may leave them as they were. A time in the future is not settled.
    static bool ChangeSettled(std::int64_t changedSeconds);
    // Resource paths (without extension) of the files directly in a folder, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder);

    // Drops cached resources nobody references; done from the next frame.
    static class AsyncOperation UnloadUnusedAssets();
    // Hooks of the libraries that cache resources (textures, clips), run by UnloadUnusedAssets.
    static int AddUnloadHook(std::function<void()> hook);
    static void RemoveUnloadHook(int id);

    // Tests put a text in place of (or beside) the shipped files; empty optional removes it.
    static void SetOverride(const std::string& path, std::optional<std::string> text);
    static void ClearOverrides();
};

}  // namespace engine
