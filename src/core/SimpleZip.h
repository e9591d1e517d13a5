// Zip archives of one to three files, and unpacking an archive into a folder, on the system's
// minizip. Each file goes into the archive under its own file name; `option` is the deflate
// level (0 stores, 1 to 9 compress, anything else the default). Unpacking refuses any entry
// whose name would land outside the target folder (absolute, "..", a drive or a backslash)
// and stops at MaxUnpackedBytes in all, counted from the data itself, not from what the
// archive claims. Nothing in the game calls these yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "engine/StaticState.h"

namespace tamrik {

class SimpleZip {
public:
    static constexpr int kOk = 0;
    static constexpr int kCannotReadInput = -1;
    static constexpr int kCannotWriteArchive = -2;
    static constexpr int kCannotReadArchive = -3;
    static constexpr int kUnsafeEntryName = -4;
    static constexpr int kTooLarge = -5;
    static constexpr int kCannotWriteOutput = -6;

    // The most an unpack writes, all entries together (tests lower it).
    static constexpr uint64_t kDefaultMaxUnpackedBytes = 256ull * 1024 * 1024;
    static inline uint64_t MaxUnpackedBytes = kDefaultMaxUnpackedBytes;
    static void ResetStatics() { MaxUnpackedBytes = kDefaultMaxUnpackedBytes; }

    static int compressSingleFile(const std::string& input, const std::string& archive, int option);
    static int compressTwoFiles(const std::string& first, const std::string& second, const std::string& archive,
                                int option);
    static int compressThreeFiles(const std::string& first, const std::string& second, const std::string& third,
                                  const std::string& archive, int option);
    static int decompress(const std::string& archive, const std::string& destination);

    // An entry name that stays inside the target folder.
    static bool IsSafeEntryName(const std::string& name);

private:
    static int Compress(const std::vector<std::string>& inputs, const std::string& archive, int option);
};

TAMRIK_RESET_STATICS(SimpleZip);

}  // namespace tamrik
