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
