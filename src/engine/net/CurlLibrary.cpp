// libcurl opened at the first call of one of its functions rather than linked: linked, it brings
// some 25 shared libraries (its TLS, Kerberos, LDAP, SSH and name libraries) that every start
// loaded and relocated, about 10 ms and 6 MB of memory, although most runs send nothing before
// the first frame and many (headless, offline) never send anything.
//
// The definitions below stand for libcurl's own functions of the same names, so the code that
// sends (HttpClient, the log mailer) is written against <curl/curl.h> as usual. Each looks its
// function up in the library once and calls it (engine/LazyLibrary.h). When the library cannot
// be opened, that is logged once and every call fails as libcurl's own calls fail (no handle, an
// error code), so a request ends with an error and nothing else changes.

// The header's type-checking macros would rename the variadic functions defined here.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <chrono>
#include <cstdarg>
#include <thread>

#include "engine/LazyLibrary.h"

namespace {

constexpr const char* kCurl = "libcurl.so.4";

template <class Function>
Function* Find(const char* name) {
    return reinterpret_cast<Function*>(engine::lazy::Find(kCurl, name));
}

// Options carry one value whose type the option number tells, as libcurl reads it.
template <class Function, class Handle, class Option>
auto CallWithOption(Function* f, Handle* handle, Option option, va_list values) {
    const long number = long(option);
    if (number < CURLOPTTYPE_OBJECTPOINT) return f(handle, option, va_arg(values, long));
    if (number < CURLOPTTYPE_FUNCTIONPOINT) return f(handle, option, va_arg(values, void*));
    if (number < CURLOPTTYPE_OFF_T) return f(handle, option, va_arg(values, void (*)()));
    if (number < CURLOPTTYPE_BLOB) return f(handle, option, va_arg(values, curl_off_t));
    return f(handle, option, va_arg(values, void*));
}

}  // namespace

#define TAMRIK_CURL_FUNCTION(result, name, failed, parameters, arguments) \
    TAMRIK_LAZY_FUNCTION(kCurl, result, name, failed, parameters, arguments)
#define TAMRIK_CURL_PROCEDURE(name, parameters, arguments) TAMRIK_LAZY_PROCEDURE(kCurl, name, parameters, arguments)

TAMRIK_CURL_FUNCTION(CURLcode, curl_global_init, CURLE_FAILED_INIT, (long flags), (flags))
TAMRIK_CURL_PROCEDURE(curl_global_cleanup, (void), ())

TAMRIK_CURL_FUNCTION(CURL*, curl_easy_init, nullptr, (void), ())
TAMRIK_CURL_PROCEDURE(curl_easy_cleanup, (CURL * curl), (curl))
TAMRIK_CURL_FUNCTION(CURLcode, curl_easy_perform, CURLE_FAILED_INIT, (CURL * curl), (curl))
TAMRIK_CURL_FUNCTION(const char*, curl_easy_strerror, "libcurl could not be opened", (CURLcode code), (code))
TAMRIK_CURL_FUNCTION(char*, curl_easy_escape, nullptr, (CURL * curl, const char* text, int length),
                     (curl, text, length))
TAMRIK_CURL_PROCEDURE(curl_free, (void* p), (p))

TAMRIK_CURL_FUNCTION(curl_slist*, curl_slist_append, nullptr, (curl_slist * list, const char* text), (list, text))
TAMRIK_CURL_PROCEDURE(curl_slist_free_all, (curl_slist * list), (list))

TAMRIK_CURL_FUNCTION(curl_mime*, curl_mime_init, nullptr, (CURL * curl), (curl))
TAMRIK_CURL_PROCEDURE(curl_mime_free, (curl_mime * mime), (mime))
TAMRIK_CURL_FUNCTION(curl_mimepart*, curl_mime_addpart, nullptr, (curl_mime * mime), (mime))
TAMRIK_CURL_FUNCTION(CURLcode, curl_mime_data, CURLE_FAILED_INIT, (curl_mimepart * part, const char* data, size_t size),
                     (part, data, size))
TAMRIK_CURL_FUNCTION(CURLcode, curl_mime_filedata, CURLE_FAILED_INIT, (curl_mimepart * part, const char* file),
                     (part, file))
TAMRIK_CURL_FUNCTION(CURLcode, curl_mime_type, CURLE_FAILED_INIT, (curl_mimepart * part, const char* type),
                     (part, type))
TAMRIK_CURL_FUNCTION(CURLcode, curl_mime_encoder, CURLE_FAILED_INIT, (curl_mimepart * part, const char* encoding),
                     (part, encoding))

TAMRIK_CURL_FUNCTION(CURLM*, curl_multi_init, nullptr, (void), ())
TAMRIK_CURL_FUNCTION(CURLMcode, curl_multi_cleanup, CURLM_BAD_HANDLE, (CURLM * multi), (multi))
TAMRIK_CURL_FUNCTION(CURLMcode, curl_multi_add_handle, CURLM_BAD_HANDLE, (CURLM * multi, CURL* curl), (multi, curl))
TAMRIK_CURL_FUNCTION(CURLMcode, curl_multi_remove_handle, CURLM_BAD_HANDLE, (CURLM * multi, CURL* curl),
                     (multi, curl))
TAMRIK_CURL_FUNCTION(CURLMcode, curl_multi_perform, CURLM_BAD_HANDLE, (CURLM * multi, int* running), (multi, running))
TAMRIK_CURL_FUNCTION(CURLMsg*, curl_multi_info_read, nullptr, (CURLM * multi, int* left), (multi, left))
TAMRIK_CURL_FUNCTION(CURLMcode, curl_multi_wakeup, CURLM_BAD_HANDLE, (CURLM * multi), (multi))

// Without the library there is nothing to wait on but the time out, which a caller's loop counts
// on as its pace.
extern "C" CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                                     int* ready) {
    static auto* const f = Find<decltype(::curl_multi_poll)>("curl_multi_poll");
    if (f) return f(multi, extra, extraCount, timeoutMs, ready);
    if (ready) *ready = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0));
    return CURLM_BAD_HANDLE;
}

// libcurl declares these three with an enum (the option or information number) before the "...",
// and the definitions must match. Clang warns that va_start after a parameter that is promoted
// when passed is undefined; an enum of int's size is passed exactly as an int on every ABI the
// game is built for, so va_start finds the values after it where the caller put them.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    static auto* const f = Find<decltype(::curl_easy_setopt)>("curl_easy_setopt");
    if (!f) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, option);
    const CURLcode result = CallWithOption(f, curl, option, values);
    va_end(values);
    return result;
}

extern "C" CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
    static auto* const f = Find<decltype(::curl_multi_setopt)>("curl_multi_setopt");
    if (!f) return CURLM_BAD_HANDLE;
    va_list values;
    va_start(values, option);
    const CURLMcode result = CallWithOption(f, multi, option, values);
    va_end(values);
    return result;
}

// Every information is given back through one pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    static auto* const f = Find<decltype(::curl_easy_getinfo)>("curl_easy_getinfo");
    if (!f) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, info);
    void* where = va_arg(values, void*);
    va_end(values);
    return f(curl, info, where);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
