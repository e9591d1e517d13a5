#include "engine/render/ArtCache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/render/Crc32c.h"
#include "engine/TempFiles.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Written at the start of every file; the second word changes with the layout. Then the
// picture's size, the lengths of the build id and the key, and a CRC-32C of everything after
// the head (build id, key, the zeros up to the pixels, pixels), so that a file spoiled on disk
// is never shown (it is checked whole on every read, at the processor's CRC speed). The pixels
// start on a multiple of kPixelAlign bytes, so that a mapped file is drawn from as it lies.
constexpr uint32_t kMagic = 0x54524154u;  // "TART"
constexpr uint32_t kLayout = 4;
constexpr size_t kHeadWords = 7;
constexpr size_t kPixelAlign = 64;
// A key longer than this is not a key of ours.
constexpr uint32_t kMaxKey = 4096;
// Folders of other builds left alone this long after their last change: a process of the
// build just replaced may still be writing there.
constexpr auto kStaleAfter = std::chrono::minutes(10);

struct State {
    std::string folder;
    std::string buildId;
    std::atomic<int> hits{0}, misses{0};
    std::atomic<bool> warnedWrite{false};
};
State& S() {
    static State s;
    return s;
}

int ReadBuildId(dl_phdr_info* info, size_t, void* out) {
    auto* id = static_cast<std::string*>(out);
    // The first object listed is the program itself.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const char* name = p + sizeof(ElfW(Nhdr));
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note->n_descsz <= end) {
                static const char* hex = "0123456789abcdef";
                for (uint32_t k = 0; k < note->n_descsz; ++k) {
                    auto b = static_cast<unsigned char>(desc[k]);
                    id->push_back(hex[b >> 4]);
                    id->push_back(hex[b & 15]);
                }
                return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;
}

uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string FileFor(const std::string& key, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(Fnv1a(key)), width, height);
    return S().folder + "/" + name;
}

// Removes the folders of other builds that nobody has written to for a while.
void PruneOtherBuilds(const fs::path& root, const std::string& own) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == own || !it->is_directory(ec) || name.size() < 16 ||
            name.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue;
        std::error_code old;
        auto changed = fs::last_write_time(it->path(), old);
        if (!old && now - changed > kStaleAfter) fs::remove_all(it->path(), old);
    }
}

// Removes the temporaries that processes ended before renaming them left behind (only old
// ones: another process may be writing a new one right now).
void PruneTemporaries(const fs::path& own) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(own, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().find(".tmp-") == std::string::npos) continue;
        std::error_code old;
        auto changed = fs::last_write_time(it->path(), old);
        if (!old && now - changed > kStaleAfter) fs::remove(it->path(), old);
    }
}

size_t PixelOffset(size_t buildLength, size_t keyLength) {
    const size_t end = kHeadWords * sizeof(uint32_t) + buildLength + keyLength;
    return (end + kPixelAlign - 1) / kPixelAlign * kPixelAlign;
}

// Why the `size` bytes of a file do not hold the picture asked for (empty when they do).
std::string Check(const uint8_t* bytes, size_t size, const std::string& key, int width, int height) {
    uint32_t head[kHeadWords];
    if (size < sizeof head) return "it is shorter than its head";
    std::memcpy(head, bytes, sizeof head);
    if (head[0] != kMagic) return "it is not an art cache file";
    if (head[1] != kLayout) return "it has another layout (" + std::to_string(head[1]) + ")";
    if (head[2] != uint32_t(width) || head[3] != uint32_t(height))
        return "it holds a picture of another size (" + std::to_string(head[2]) + "x" + std::to_string(head[3]) + ")";
    const std::string& build = S().buildId;
    if (head[4] != build.size() || head[5] != key.size()) return "it was made by another build or for another key";
    const size_t pixelsAt = PixelOffset(build.size(), key.size());
    const size_t whole = pixelsAt + size_t(width) * size_t(height) * sizeof(uint32_t);
    if (size < whole) return "it is cut short";
    // One byte more than the pixels must not be there: a longer file is not ours.
    if (size > whole) return "it is longer than its picture";
    const char* stored = reinterpret_cast<const char*>(bytes) + sizeof head;
    if (build.compare(0, build.size(), stored, build.size()) != 0) return "it was made by another build";
    if (key.compare(0, key.size(), stored + build.size(), key.size()) != 0) return "it holds another picture";
    if (Crc32c(0, bytes + sizeof head, whole - sizeof head) != head[6]) return "its check sum is wrong";
    return {};
}
}  // namespace

const std::string& ArtCache::BuildId() {
    static const std::string id = [] {
        std::string out;
        dl_iterate_phdr(ReadBuildId, &out);
        return out;
    }();
    return id;
}

bool ArtCache::Open(const std::string& folder) { return Open(folder, BuildId()); }

bool ArtCache::Open(const std::string& folder, const std::string& buildId) {
    Close();
    if (folder.empty() || buildId.empty() || buildId.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    std::error_code ec;
    fs::path own = fs::path(folder) / buildId;
    fs::create_directories(own, ec);
    if (ec || !fs::is_directory(own, ec)) {
        Debug::LogWarning("The art cache folder " + own.string() + " cannot be made; art is drawn every run");
        return false;
    }
    PruneOtherBuilds(folder, buildId);
    PruneTemporaries(own);
    S().folder = own.string();
    S().buildId = buildId;
    return true;
}

void ArtCache::Close() {
    S().folder.clear();
    S().buildId.clear();
    S().hits = 0;
    S().misses = 0;
    S().warnedWrite = false;
}

bool ArtCache::enabled() { return !S().folder.empty(); }
const std::string& ArtCache::folder() { return S().folder; }
int ArtCache::hits() { return S().hits; }
int ArtCache::misses() { return S().misses; }

ArtCache::Picture::~Picture() {
    if (m_map) munmap(m_map, m_size);
}

std::shared_ptr<const ArtCache::Picture> ArtCache::Map(const std::string& key, int width, int height) {
    if (!enabled() || width <= 0 || height <= 0 || key.size() > kMaxKey) return nullptr;
    const std::string file = FileFor(key, width, height);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ++S().misses;
        return nullptr;
    }
    std::shared_ptr<Picture> picture(new Picture);
    std::string fault;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        fault = "it cannot be read";
    } else if (st.st_size <= 0) {
        fault = "it is shorter than its head";
    } else {
        // Read in at once: the check sum reads every page anyway.
        void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map == MAP_FAILED) {
            fault = "it cannot be read";
        } else {
            picture->m_map = map;
            picture->m_size = size_t(st.st_size);
            fault = Check(static_cast<const uint8_t*>(map), picture->m_size, key, width, height);
        }
    }
    ::close(fd);
    if (fault.empty()) {
        picture->m_pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->m_map) +
                                                              PixelOffset(S().buildId.size(), key.size()));
        picture->m_width = width;
        picture->m_height = height;
        ++S().hits;
        return picture;
    }
    // A spoiled file is removed: the picture is drawn again and kept anew in its place.
    Debug::LogError("The art cache file " + file + " is refused: " + fault + "; the picture is drawn again");
    std::error_code ec;
    fs::remove(file, ec);
    ++S().misses;
    return nullptr;
}

bool ArtCache::Has(const std::string& key, int width, int height) {
    if (!enabled() || width <= 0 || height <= 0 || key.size() > kMaxKey) return false;
    struct stat st {};
    return ::stat(FileFor(key, width, height).c_str(), &st) == 0;
}

std::optional<Bitmap> ArtCache::Find(const std::string& key, int width, int height) {
    auto picture = Map(key, width, height);
    if (!picture) return std::nullopt;
    Bitmap img(width, height);
    std::memcpy(img.data(), picture->pixels(), size_t(width) * size_t(height) * sizeof(uint32_t));
    return img;
}

void ArtCache::Keep(const std::string& key, const Bitmap& image) {
    if (!enabled() || image.empty() || key.size() > kMaxKey) return;
    const std::string file = FileFor(key, image.width(), image.height());
    // Written beside the file under a name of this process's own, then renamed over it: a
    // process reading the file meanwhile reads the old one or the new one, never a part.
    const std::string temp = UniqueTempPath(file);
    const std::string& build = S().buildId;
    const size_t n = size_t(image.width()) * size_t(image.height());
    const std::string zeros(PixelOffset(build.size(), key.size()) - kHeadWords * sizeof(uint32_t) - build.size() -
                                key.size(),
                            '\0');
    const uint32_t crc =
        Crc32c(Crc32c(Crc32c(Crc32c(0, build.data(), build.size()), key.data(), key.size()), zeros.data(), zeros.size()),
            image.data(), n * sizeof(uint32_t));
    const uint32_t head[kHeadWords] = {kMagic, kLayout, uint32_t(image.width()), uint32_t(image.height()),
                                       uint32_t(build.size()), uint32_t(key.size()), crc};
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(head, sizeof head, 1, f) == 1 && std::fwrite(build.data(), 1, build.size(), f) == build.size() &&
             std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
             std::fwrite(zeros.data(), 1, zeros.size(), f) == zeros.size() &&
             std::fwrite(image.data(), sizeof(uint32_t), n, f) == n;
        ok = std::fclose(f) == 0 && ok;
    }
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (ok && !ec) return;
    fs::remove(temp, ec);
    // Nothing is lost (the picture is drawn again next run); said once, not per picture.
    if (!S().warnedWrite.exchange(true))
        Debug::LogWarning("The art cache cannot keep pictures in " + S().folder + "; they are drawn again next run");
}

}  // namespace engine
