/*
 * Runs libcurl's global start at the first StartCurl call, and its cleanup at exit only after a
 * success.
 */
#include "engine/net/CurlGlobal.h"

#include <curl/curl.h>

namespace engine {

namespace {

struct CurlGlobal {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    ~CurlGlobal() {
        if (code == CURLE_OK) curl_global_cleanup();
    }
};

}  // namespace

bool StartCurl() {
    static const CurlGlobal global;
    return global.code == CURLE_OK;
}

}  // namespace engine
