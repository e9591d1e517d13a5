#include "engine/render/ArtCache.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Written at the start of every file; the second word changes with the layout.
constexpr uint32_t kMagic = 0x54524154u;  // "TART"
constexpr uint32_t kLayout = 1;
// A key longer than this is not a key of ours.
constexpr uint32_t kMaxKey = 4096;
// Folders of other builds left alone this long after their last change: a process of the
// build just replaced may still be writing there.
constexpr auto kStaleAfter = std::chrono::minutes(10);

struct State {
    std::string folder;
    std::atomic<int> hits{0}, misses{0};
    std::atomic<unsigned> temporaries{0};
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
        auto changed = fs::last_write_time(it->path(), ec);
        if (!ec && now - changed > kStaleAfter) fs::remove_all(it->path(), ec);
    }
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

bool ArtCache::Open(const std::string& folder) {
    Close();
    const std::string& id = BuildId();
    if (folder.empty() || id.empty()) return false;
    std::error_code ec;
    fs::path own = fs::path(folder) / id;
    fs::create_directories(own, ec);
    if (ec || !fs::is_directory(own, ec)) {
        Debug::LogWarning("The art cache folder " + own.string() + " cannot be made; art is drawn every run");
        return false;
    }
    PruneOtherBuilds(folder, id);
    S().folder = own.string();
    return true;
}

void ArtCache::Close() {
    S().folder.clear();
    S().hits = 0;
    S().misses = 0;
}

bool ArtCache::enabled() { return !S().folder.empty(); }
const std::string& ArtCache::folder() { return S().folder; }
int ArtCache::hits() { return S().hits; }
int ArtCache::misses() { return S().misses; }

std::optional<Bitmap> ArtCache::Find(const std::string& key, int width, int height) {
    if (!enabled() || width <= 0 || height <= 0) return std::nullopt;
    std::FILE* f = std::fopen(FileFor(key, width, height).c_str(), "rb");
    if (!f) {
        ++S().misses;
        return std::nullopt;
    }
    std::optional<Bitmap> out;
    uint32_t head[5];
    if (std::fread(head, sizeof head, 1, f) == 1 && head[0] == kMagic && head[1] == kLayout &&
        head[2] == uint32_t(width) && head[3] == uint32_t(height) && head[4] == key.size() && head[4] <= kMaxKey) {
        std::string stored(head[4], '\0');
        if (std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == key) {
            Bitmap img(width, height);
            const size_t n = size_t(width) * size_t(height);
            // One byte more than the pixels must not be there: a longer file is not ours.
            if (std::fread(img.data(), sizeof(uint32_t), n, f) == n && std::fgetc(f) == EOF) out = std::move(img);
        }
    }
    std::fclose(f);
    if (out) ++S().hits;
    else ++S().misses;
    return out;
}

void ArtCache::Keep(const std::string& key, const Bitmap& image) {
    if (!enabled() || image.empty() || key.size() > kMaxKey) return;
    const std::string file = FileFor(key, image.width(), image.height());
    const std::string temp = S().folder + "/.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(S().temporaries++);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    const uint32_t head[5] = {kMagic, kLayout, uint32_t(image.width()), uint32_t(image.height()), uint32_t(key.size())};
    const size_t n = size_t(image.width()) * size_t(image.height());
    bool ok = std::fwrite(head, sizeof head, 1, f) == 1 && std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
              std::fwrite(image.data(), sizeof(uint32_t), n, f) == n;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) fs::remove(temp, ec);
}

}  // namespace engine
