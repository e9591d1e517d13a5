/*
 * Packs whole files into a new zip and unpacks archives through minizip, reporting the outcome as
 * a result code. The public compress calls just gather their paths for Compress, which loads the
 * inputs into memory before it creates the archive and deletes the archive if a write fails.
 * decompress walks the entries in order, checks the name as text and then as a resolved path, and
 * copies the data in blocks against one running byte total. The first failure ends the walk, and
 * files unpacked before it stay on disk.
 */
#include "core/SimpleZip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/LogManager.h"

namespace tamrik {

namespace fs = std::filesystem;

namespace {

constexpr LogTags kTag = LogTags::Common;

// An empty file is a success with an empty buffer; false means the file could not be opened or a
// read broke off.
bool ReadAll(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool SimpleZip::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    // Compares whole path components, so "a/../b" is refused while "a..b/c" passes.
    for (const fs::path& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

int SimpleZip::compressSingleFile(const std::string& input, const std::string& archive, int option) {
    return Compress({input}, archive, option);
}

int SimpleZip::compressTwoFiles(const std::string& first, const std::string& second, const std::string& archive,
                                int option) {
    return Compress({first, second}, archive, option);
}

int SimpleZip::compressThreeFiles(const std::string& first, const std::string& second, const std::string& third,
                                  const std::string& archive, int option) {
    return Compress({first, second, third}, archive, option);
}

int SimpleZip::Compress(const std::vector<std::string>& inputs, const std::string& archive, int option) {
    const int level = option >= 0 && option <= 9 ? option : Z_DEFAULT_COMPRESSION;
    std::vector<std::vector<char>> data(inputs.size());
    // Reading comes before zipOpen64, which truncates an existing archive: an unreadable input
    // returns with the old archive untouched.
    for (size_t i = 0; i < inputs.size(); ++i)
        if (!ReadAll(inputs[i], data[i])) {
            LogManager::Error(kTag, "SimpleZip: cannot read {0}", inputs[i]);
            return kCannotReadInput;
        }
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        LogManager::Error(kTag, "SimpleZip: cannot write {0}", archive);
        return kCannotWriteArchive;
    }
    bool ok = true;
    for (size_t i = 0; i < inputs.size() && ok; ++i) {
        const std::string name = fs::path(inputs[i]).filename().string();
        zip_fileinfo info{};
        // The chain stops at the first failing step. An empty file skips the write but still gets
        // its entry.
        ok = zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   level == 0 ? 0 : Z_DEFLATED, level, data[i].size() >= 0xFFFFFFFFull) == ZIP_OK &&
             (data[i].empty() || zipWriteInFileInZip(zip, data[i].data(), unsigned(data[i].size())) == ZIP_OK) &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands on the left so that it runs even after a failure. It writes the archive's
    // directory and frees the handle, which has to happen before the file is removed below.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(archive, ec);
        LogManager::Error(kTag, "SimpleZip: writing {0} failed", archive);
        return kCannotWriteArchive;
    }
    return kOk;
}

int SimpleZip::decompress(const std::string& archive, const std::string& destination) {
    unzFile unz = unzOpen64(archive.c_str());
    if (!unz) {
        LogManager::Error(kTag, "SimpleZip: cannot read {0}", archive);
        return kCannotReadArchive;
    }
    std::error_code ec;
    fs::create_directories(destination, ec);
    // The root is resolved the same way as the targets below, so that the two can be compared as
    // text.
    const fs::path root = fs::weakly_canonical(fs::path(destination), ec);
    uint64_t written = 0;
    int result = kOk;
    std::vector<char> buffer(64 * 1024);
    for (int step = unzGoToFirstFile(unz); step == UNZ_OK && result == kOk; step = unzGoToNextFile(unz)) {
        unz_file_info64 info{};
        char nameBuf[1024] = {0};
        // The size passed is one short of the zeroed buffer, which keeps a terminating zero even
        // when a name fills it.
        if (unzGetCurrentFileInfo64(unz, &info, nameBuf, sizeof nameBuf - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            result = kCannotReadArchive;
            break;
        }
        const std::string name(nameBuf);
        if (!IsSafeEntryName(name)) {
            LogManager::Error(kTag, "SimpleZip: entry {0} of {1} would leave the target folder", name, archive);
            result = kUnsafeEntryName;
            break;
        }
        const fs::path target = fs::weakly_canonical(root / fs::path(name), ec);
        const std::string rootText = root.string(), targetText = target.string();
        if (targetText.compare(0, rootText.size(), rootText) != 0) {
            result = kUnsafeEntryName;
            break;
        }
        // A trailing slash marks a folder entry, which has no data to read. back() is valid
        // because the name check has refused empty names.
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            continue;
        }
        // An archive may list "a/b.txt" without an entry for "a/", so the parent folder is made
        // for each file.
        fs::create_directories(target.parent_path(), ec);
        if (unzOpenCurrentFile(unz) != UNZ_OK) {
            result = kCannotReadArchive;
            break;
        }
        // Existing files are overwritten, and a later entry of the same name replaces an earlier
        // one.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) result = kCannotWriteOutput;
        while (result == kOk) {
            const int n = unzReadCurrentFile(unz, buffer.data(), unsigned(buffer.size()));
            if (n < 0) {
                result = kCannotReadArchive;
                break;
            }
            if (n == 0) break;
            // Counted before the write, so the block that crosses the limit never reaches the
            // disk. With a limit of 100000, a first block of 65536 is written and a second full
            // one, making 131072, is not.
            written += uint64_t(n);
            if (written > MaxUnpackedBytes) {
                LogManager::Error(kTag, "SimpleZip: {0} unpacks to more than the limit; stopped", archive);
                result = kTooLarge;
                break;
            }
            out.write(buffer.data(), n);
            if (!out) result = kCannotWriteOutput;
        }
        // A damaged entry fails its check here.
        if (unzCloseCurrentFile(unz) != UNZ_OK && result == kOk) result = kCannotReadArchive;
        // Closed before the removal, since some systems cannot delete an open file.
        out.close();
        if (result != kOk) fs::remove(target, ec);
    }
    unzClose(unz);
    return result;
}

}  // namespace tamrik
