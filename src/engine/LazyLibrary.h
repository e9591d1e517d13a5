#pragma once
// Shared libraries opened at the first call of one of their functions rather than linked, for
// those a run may never use (the HTTP library, the sound mixer in a headless run, the image
// decoders): a linked library and everything it needs are loaded and relocated by every start.
//
// A file that stands for such a library defines each function the game calls, with the
// library's own name and declaration, through TAMRIK_LAZY_FUNCTION or TAMRIK_LAZY_PROCEDURE:
// the function is looked up in the library once and called. When the library or the function
// is not there, that is logged once and the call gives `failed`, as the library's own failing
// call would.

namespace engine::lazy {

// The library `file` (its versioned name, "libx.so.1"), opened at the first call; null, logged
// once, when it cannot be.
void* Open(const char* file);
// The function `name` of the library `file`; null, logged, when the library or it is missing.
void* Find(const char* file, const char* name);

}  // namespace engine::lazy

#define TAMRIK_LAZY_FUNCTION(file, result, name, failed, parameters, arguments)                         \
    extern "C" result name parameters {                                                                  \
        static auto* const f = reinterpret_cast<decltype(::name)*>(::engine::lazy::Find(file, #name)); \
        if (!f) return failed;                                                                           \
        return f arguments;                                                                              \
    }
#define TAMRIK_LAZY_PROCEDURE(file, name, parameters, arguments)                                         \
    extern "C" void name parameters {                                                                    \
        static auto* const f = reinterpret_cast<decltype(::name)*>(::engine::lazy::Find(file, #name)); \
        if (f) f arguments;                                                                              \
    }
