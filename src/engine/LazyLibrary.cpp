/*
 * Opens shared libraries on demand and looks up functions in them, keeping one handle per file
 * name under a mutex and logging what fails.
 */
#include "engine/LazyLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/Debug.h"

namespace engine::lazy {

namespace {
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

void* Open(const char* file) {
    // Opened once per process and never closed: the functions found in it are kept.
    static std::map<std::string, void*>* const opened = new std::map<std::string, void*>();
    std::lock_guard<std::mutex> lock(Lock());
    // A failed open stays in the map as null, so later calls for that file return null without
    // another attempt or log line.
    auto [it, added] = opened->try_emplace(file, nullptr);
    if (added) {
        it->second = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!it->second) {
            const char* why = dlerror();
            Debug::LogError(std::string("The library ") + file + " could not be opened (" + (why ? why : "?") +
                            "): what needs it fails");
        }
    }
    return it->second;
}

void* Find(const char* file, const char* name) {
    void* library = Open(file);
    if (!library) return nullptr;
    // Symbols are not remembered here: a repeated call searches again, and logs again if the name
    // is missing.
    void* symbol = dlsym(library, name);
    if (!symbol) Debug::LogError(std::string("The library ") + file + " has no function " + name + ": it fails");
    return symbol;
}

}  // namespace engine::lazy
