// Loads the bad-word lists once at start-up: the built-in resource "Config/badwords", or the
// file "badwords.dat" in the persistent data folder when it holds a greater version. Both are
// a 4-byte big-endian length and a RemoteConfigData message (a version and the lists' JSON).
#pragma once

#include <optional>
#include <string>

#include "engine/StaticState.h"

namespace tamrik {

class BadWordController {
public:
    static constexpr const char* BadWordListFileName = "badwords.dat";
    static constexpr const char* BadWordListResource = "Config/badwords";
    static constexpr const char* BadWordListName = "badwords";
    // A downloaded file larger than this is not read.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    static inline int currentVersion = 20;
    static inline std::string downloadedFilePath;

    static void Init();
    static void ResetStatics();

    struct Record {
        int version = 0;
        std::string jsonData;
    };
    // One length-prefixed record from bytes; none when they do not hold one.
    static std::optional<Record> ReadRecord(const std::string& bytes);
};

TAMRIK_RESET_STATICS(BadWordController);

}  // namespace tamrik
