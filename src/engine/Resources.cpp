/*
 * Serves text and bytes by resource path, from in-memory overrides or from files under a main
 * folder and then a generated one. Text and byte loads go through TryLoadText, which looks at the
 * overrides before FindFile tries the two roots, so an override hides a file asked for by the same
 * path. The main root is searched for on first use and kept until SetRoot or a reset changes it.
 * Unload hooks are a separate list that the reset leaves in place.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/StaticState.h"
#include "engine/Time.h"

#ifndef TAMRIK_DEFAULT_RESOURCES_DIR
#define TAMRIK_DEFAULT_RESOURCES_DIR ""
#endif
#ifndef TAMRIK_GENERATED_RESOURCES_DIR
#define TAMRIK_GENERATED_RESOURCES_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResState {
    std::string root;
    // Keyed by the exact path asked for: an override for "a" does not answer a request for
    // "a.json".
    std::map<std::string, std::string> overrides;
};
ResState& state() {
    static ResState s;
    return s;
}

// Tried in this order within one root before the next root: with both a.json and a.png there, "a"
// finds a.json. The empty entry comes first so that a path already carrying its extension matches
// as it stands.
const char* const kExtensions[] = {"", ".json", ".txt", ".xml", ".bytes", ".png", ".jpg", ".wav", ".ogg", ".ttf", ".ttc"};

std::string ExeDir() {
    char buf[4096];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}

// The environment variable wins without a check that the folder exists; the built-in folder must
// exist. Then each folder from the executable upwards is tried, and last a "resources" relative to
// the working directory.
std::string FindDefaultRoot() {
    if (const char* env = std::getenv("TAMRIK_RESOURCES_DIR"); env && *env) return env;
    std::string built = TAMRIK_DEFAULT_RESOURCES_DIR;
    std::error_code ec;
    if (!built.empty() && fs::is_directory(built, ec)) return built;
    std::string exe = ExeDir();
    // The parent of "/" is "/" itself, so without the root test this walk would not end.
    for (fs::path p = exe; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::is_directory(p / "resources", ec)) return (p / "resources").string();
        if (fs::is_directory(p / "share/tamrik/resources", ec)) return (p / "share/tamrik/resources").string();
    }
    return "resources";
}

// The resources the build makes (written into the build folder, never into the shipped tree).
const std::string& GeneratedRoot() {
    // Worked out once, so a later change to the environment has no effect. May be empty, which
    // callers skip.
    static const std::string root = [] {
        if (const char* env = std::getenv("TAMRIK_GENERATED_RESOURCES_DIR"); env && *env) return std::string(env);
        return std::string(TAMRIK_GENERATED_RESOURCES_DIR);
    }();
    return root;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Read straight into a string of the file's size (levels read files of half a megabyte);
    // a file whose size cannot be told is read as it comes.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0, std::ios::beg)) {
        std::string text(static_cast<size_t>(size), '\0');
        if (in.read(text.data(), size) && in.peek() == std::char_traits<char>::eof()) {
            out = std::move(text);
            return true;
        }
        // A file that shrank gives a short read, which sets eof and fail but not bad, so it too is
        // read again below.
        if (in.bad()) return false;
        // Grown since its size was taken: read again from the start below.
        in.clear();
        in.seekg(0, std::ios::beg);
    } else {
        in.clear();
    }
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, yet str() is still an empty string, so it loads as
    // empty text.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

const std::string& Resources::Root() {
    ResState& s = state();
    // Empty means not searched for yet, so SetRoot("") brings the search back.
    if (s.root.empty()) s.root = FindDefaultRoot();
    return s.root;
}

void Resources::SetRoot(const std::string& dir) { state().root = dir; }

std::string Resources::FindFile(const std::string& path) {
    if (path.empty() || path.find("..") != std::string::npos) return {};
    std::error_code ec;
    for (const std::string& root : {Root(), GeneratedRoot()}) {
        if (root.empty()) continue;
        fs::path base = fs::path(root) / path;
        for (const char* ext : kExtensions) {
            fs::path candidate = base;
            // Appends to the whole name, so "levels/1.5" becomes "levels/1.5.json"; replacing the
            // extension would give "levels/1.json".
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

std::optional<Resources::FileStamp> Resources::StampOf(const std::string& path) {
    if (state().overrides.count(path)) return std::nullopt;
    FileStamp stamp;
    stamp.file = FindFile(path);
    struct stat st {};
    if (stamp.file.empty() || ::stat(stamp.file.c_str(), &st) != 0) return std::nullopt;
    // A file written twice within one timestamp step could keep the same stamp with other
    // contents, so a recent change gets none.
    if (!ChangeSettled(st.st_mtim.tv_sec)) return std::nullopt;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

bool Resources::ChangeSettled(std::int64_t changedSeconds) {
    constexpr std::int64_t kSettled = 2;  // seconds
    struct timespec now {};
    // Strictly more than two seconds: a change at 100 is settled from 103. A failed clock or a
    // time in the future counts as not settled.
    return ::clock_gettime(CLOCK_REALTIME, &now) == 0 && changedSeconds + kSettled < std::int64_t(now.tv_sec);
}

std::optional<std::string> Resources::TryLoadText(const std::string& path) {
    ResState& s = state();
    if (auto it = s.overrides.find(path); it != s.overrides.end()) return it->second;
    std::string file = FindFile(path);
    if (file.empty()) return std::nullopt;
    std::string text;
    if (!ReadFile(file, text)) return std::nullopt;
    return text;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto t = TryLoadText(path);
    if (!t) Debug::LogWarning("Resource not found: " + path);
    return t;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto t = LoadText(path);
    if (!t) return std::nullopt;
    return std::vector<uint8_t>(t->begin(), t->end());
}

bool Resources::Exists(const std::string& path) {
    return state().overrides.count(path) > 0 || !FindFile(path).empty();
}

// The set sorts the names and merges duplicates: a.json and a.png give one "a". Override keys are
// listed unchanged, with any extension they have.
std::vector<std::string> Resources::ListFolder(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const std::string& root : {Root(), GeneratedRoot()}) {
        if (root.empty()) continue;
        fs::path dir = fs::path(root) / folder;
        if (folder.find("..") == std::string::npos && fs::is_directory(dir, ec)) {
            for (auto& e : fs::directory_iterator(dir, ec)) {
                if (!e.is_regular_file()) continue;
                std::string stem = e.path().stem().string();
                names.insert(folder.empty() ? stem : folder + "/" + stem);
            }
        }
    }
    // For "levels" the prefix is "levels/": the key "levels/1" is taken, while "levels/a/1" has a
    // further slash and is left out.
    std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& [k, v] : state().overrides)
        if (k.rfind(prefix, 0) == 0 && k.find('/', prefix.size()) == std::string::npos) names.insert(k);
    return {names.begin(), names.end()};
}

// No value removes the override; an empty string stays as one and loads as empty text.
void Resources::SetOverride(const std::string& path, std::optional<std::string> text) {
    if (text) state().overrides[path] = std::move(*text);
    else state().overrides.erase(path);
}

void Resources::ClearOverrides() { state().overrides.clear(); }

namespace {
// A fresh start reads the shipped resources: the default folder (found again) and no texts put
// in place of files.
void ResetResources() {
    state().root.clear();
    state().overrides.clear();
}
}  // namespace
TAMRIK_RESET_WITH(Resources, ResetResources);

namespace {
std::vector<std::pair<int, std::function<void()>>>& unloadHooks() {
    static std::vector<std::pair<int, std::function<void()>>> h;
    return h;
}
// Only counts up, so a removed hook's id is not handed to a later hook.
int g_nextHook = 1;
}  // namespace

int Resources::AddUnloadHook(std::function<void()> hook) {
    unloadHooks().emplace_back(g_nextHook, std::move(hook));
    return g_nextHook++;
}

void Resources::RemoveUnloadHook(int id) {
    auto& h = unloadHooks();
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->first == id) {
            h.erase(it);
            // The erase invalidated the iterator, so the loop must not go on. An unknown id
            // changes nothing.
            return;
        }
}

AsyncOperation Resources::UnloadUnusedAssets() {
    // Runs over a copy so that a hook may add or remove hooks. One removed during the pass still
    // runs; one added waits for the next call.
    auto hooks = unloadHooks();
    for (auto& [id, h] : hooks) {
        // Caught per hook, so one that throws a standard exception does not keep the rest from
        // running.
        try {
            h();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("unloading resources: ") + e.what());
        }
    }
    return AsyncOperation(Time::frameCount() + 1);
}

}  // namespace engine
