#include "engine/render/Sprite.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/render/ArtCache.h"
#include "engine/Resources.h"

namespace engine {

Sprite::Sprite(std::string name, TexturePtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border)
    : m_name(std::move(name)), m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_ppu(ppu > 0 ? ppu : 100.0f),
      m_border(border) {}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float ppu, Vector4 border) {
    std::string name = texture ? texture->name() : std::string("Sprite");
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, ppu, border);
}

Rect Sprite::bounds() const {
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Rect Sprite::uv() const {
    if (!m_texture || m_texture->width() <= 0 || m_texture->height() <= 0) return {0, 0, 1, 1};
    float w = float(m_texture->width()), h = float(m_texture->height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

namespace {
namespace fs = std::filesystem;

// Registrations of the current round: a reset starts the next round, and what was registered
// in an earlier one reads as not registered. The entries stay (only their drawings go), so a
// scene that registers the same art again after each reset reuses them without allocating.
unsigned g_registrationRound = 1;

struct TextureDef {
    int width = 0, height = 0, frames = 1;
    Sprites::Draw draw;
    unsigned round = 0;  // the registration round it belongs to
};
struct SpriteDef {
    std::string texturePath;  // empty: its own texture (drawn by `own`)
    TextureDef own;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    unsigned round = 0;
};
struct Registry {
    std::unordered_map<std::string, TextureDef> textures;
    std::unordered_map<std::string, SpriteDef> sprites;
    std::map<std::string, TexturePtr> loadedTextures;
    std::map<std::string, SpritePtr> loadedSprites;
    SpritePtr white;
};
Registry& R() {
    static Registry r;
    return r;
}

// The definition registered under a path in this round, or none.
template <typename Def>
const Def* Registered(const std::unordered_map<std::string, Def>& defs, const std::string& path) {
    auto it = defs.find(path);
    return it != defs.end() && it->second.round == g_registrationRound ? &it->second : nullptr;
}

constexpr const char* kImageExtensions[] = {".png", ".PNG", ".jpg", ".jpeg"};

// The names in one folder of resources/, read once and used for as long as the folder is the same
// one, unchanged since: adding, removing or renaming a file in it moves its change times. Every
// level looks up the same few dozen names, most of which have no file, so this saves four file
// system calls a name.
struct FolderListing {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    std::unordered_map<std::string, bool> names;  // name -> certainly a plain file (false: a link or unknown)

    bool Matches(const struct stat& st) const {
        return st.st_dev == dev && st.st_ino == ino && st.st_mtim.tv_sec == mtime.tv_sec &&
               st.st_mtim.tv_nsec == mtime.tv_nsec && st.st_ctim.tv_sec == ctime.tv_sec &&
               st.st_ctim.tv_nsec == ctime.tv_nsec;
    }
};

// A folder as last seen: missing, listed, or there but not to be trusted (looked up name by name).
struct FolderState {
    unsigned checkedIn = 0;  // the look-up round it was last looked at in; 0: never
    bool missing = false;
    std::optional<FolderListing> listing;
};

// Folder path -> what it held. Kept for the process, and looked at again once per look-up round:
// a round ends whenever the loaded sprites are dropped (Sprites::ClearCache, and so every
// Sprites::ResetStatics), so a file put into resources/ is found by the first look-up after that.
std::unordered_map<std::string, FolderState>& Folders() {
    static std::unordered_map<std::string, FolderState> folders;
    return folders;
}
unsigned g_lookupRound = 1;

// A listing of `folder` (described by `st`), or nothing when it cannot be relied on: a folder
// changed within the last seconds may change again within one tick of the file system's clock
// without its times moving, and on a folder that ignores case a name is found under other cases.
std::optional<FolderListing> ReadListing(const std::string& folder, const struct stat& st) {
    if (!Resources::ChangeSettled(st.st_mtim.tv_sec) || !Resources::ChangeSettled(st.st_ctim.tv_sec)) return std::nullopt;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::nullopt;
    FolderListing listing;
    listing.dev = st.st_dev;
    listing.ino = st.st_ino;
    listing.mtime = st.st_mtim;
    listing.ctime = st.st_ctim;
    std::string caseProbe;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (caseProbe.empty()) {
            std::string swapped = name;
            for (char& c : swapped) {
                unsigned char u = static_cast<unsigned char>(c);
                c = std::isupper(u) ? char(std::tolower(u)) : char(std::toupper(u));
            }
            if (swapped != name) caseProbe = swapped;
        }
        listing.names.emplace(std::move(name), e->d_type == DT_REG);
    }
    closedir(dir);
    if (!caseProbe.empty() && !listing.names.count(caseProbe)) {
        struct stat probe {};
        if (stat((folder + "/" + caseProbe).c_str(), &probe) == 0) return std::nullopt;
    }
    return listing;
}

// The folder's state, looked at again if it was not looked at in this round.
const FolderState& Folder(const std::string& folder) {
    FolderState& f = Folders()[folder];
    if (f.checkedIn == g_lookupRound) return f;
    f.checkedIn = g_lookupRound;
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        f.listing.reset();
        // Nothing is found under a folder that is not there; other failures are looked up name by name.
        f.missing = errno == ENOENT || errno == ENOTDIR;
        return f;
    }
    f.missing = !S_ISDIR(st.st_mode);
    if (f.missing) {
        f.listing.reset();
    } else if (!f.listing || !f.listing->Matches(st)) {
        f.listing = ReadListing(folder, st);
    }
    return f;
}

// An image file under resources/ for the path, or empty.
std::string ImageFile(const std::string& path) {
    if (path.empty() || path.find("..") != std::string::npos) return {};
    const fs::path base = fs::path(Resources::Root()) / path;
    const std::string folder = base.parent_path().string();
    const std::string stem = base.filename().string();
    std::error_code ec;
    const FolderListing* listing = nullptr;
    if (!folder.empty()) {
        const FolderState& f = Folder(folder);
        if (f.missing) return {};
        if (f.listing) listing = &*f.listing;
    }
    for (const char* ext : kImageExtensions) {
        bool certain = false;
        if (listing) {
            auto name = listing->names.find(stem + ext);
            if (name == listing->names.end()) continue;
            certain = name->second;
        }
        fs::path p = fs::path(Resources::Root()) / (path + ext);
        if (certain || fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Drawn art is kept in the art cache under its name, size, frames and the type of its drawing
// (a lambda's type names the function that holds it), so that a name registered with another
// drawing is never read back from an earlier one.
TexturePtr Drawn(const std::string& name, const TextureDef& def) {
    int w = def.width, h = def.height;
    Sprites::Draw draw = def.draw;
    std::string key = "drawn:" + name + "#" + std::to_string(def.frames) + "#" +
                      (draw ? draw.target_type().name() : "none");
    auto tex = std::make_shared<Texture>(name, w, h, [w, h, draw, key]() {
        if (auto kept = ArtCache::Find(key, w, h)) return std::move(*kept);
        Bitmap img(w, h);
        if (draw) draw(img);
        if (img.width() == w && img.height() == h) ArtCache::Keep(key, img);
        return img;
    });
    tex->setFrameCount(def.frames);
    tex->setArtKey(std::move(key));
    return tex;
}

// A picture read from a file is named by the file, its size and its time.
void SetFileKey(Texture& tex, const std::string& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) return;
    auto time = fs::last_write_time(file, ec);
    if (ec) return;
    tex.setArtKey("file:" + file + "#" + std::to_string(size) + "#" +
                  std::to_string(time.time_since_epoch().count()));
}

// The texture behind a registered texture path, a PNG replacing it first. `scale` tells how
// much larger the PNG is than the drawn texture.
TexturePtr TextureFor(const std::string& path, float* scale) {
    Registry& r = R();
    if (scale) *scale = 1.0f;
    auto found = r.loadedTextures.find(path);
    const TextureDef* def = Registered(r.textures, path);
    if (found != r.loadedTextures.end()) {
        if (scale && def && def->width > 0) *scale = float(found->second->width()) / float(def->width);
        return found->second;
    }
    TexturePtr tex;
    std::string file = ImageFile(path);
    if (!file.empty()) {
        if (auto img = Bitmap::LoadFile(file)) {
            tex = Texture::Create(path, std::move(*img));
            SetFileKey(*tex, file);
            if (def) tex->setFrameCount(def->frames);
        }
    }
    if (!tex && def) tex = Drawn(path, *def);
    if (!tex) return nullptr;
    r.loadedTextures[path] = tex;
    if (scale && def && def->width > 0) *scale = float(tex->width()) / float(def->width);
    return tex;
}

SpritePtr MakeSprite(const std::string& path, bool logMissing) {
    const SpriteDef* def = Registered(R().sprites, path);
    std::string file = ImageFile(path);
    if (!file.empty()) {
        if (auto img = Bitmap::LoadFile(file)) {
            float w = float(img->width()), h = float(img->height());
            auto tex = Texture::Create(path, std::move(*img));
            SetFileKey(*tex, file);
            if (!def) return std::make_shared<Sprite>(path, tex, Rect{0, 0, w, h});
            // Same world size and borders as the drawn sprite it replaces.
            const SpriteDef& d = *def;
            float k = d.rect.width > 0 ? w / d.rect.width : 1.0f;
            Vector4 b{d.border.x * k, d.border.y * k, d.border.z * k, d.border.w * k};
            return std::make_shared<Sprite>(path, tex, Rect{0, 0, w, h}, d.pivot, d.ppu * k, b);
        }
    }
    if (!def) {
        if (logMissing) Debug::LogError("Sprite not found: " + path);
        return nullptr;
    }
    const SpriteDef& d = *def;
    if (d.texturePath.empty()) {
        auto tex = Drawn(path, d.own);
        return std::make_shared<Sprite>(path, tex, d.rect, d.pivot, d.ppu, d.border);
    }
    float k = 1.0f;
    TexturePtr tex = TextureFor(d.texturePath, &k);
    if (!tex) {
        if (logMissing) Debug::LogError("Sprite " + path + " refers to a missing texture " + d.texturePath);
        return nullptr;
    }
    Rect rc{d.rect.x * k, d.rect.y * k, d.rect.width * k, d.rect.height * k};
    Vector4 b{d.border.x * k, d.border.y * k, d.border.z * k, d.border.w * k};
    return std::make_shared<Sprite>(path, tex, rc, d.pivot, d.ppu * k, b);
}
}  // namespace

void Sprites::RegisterTexture(const std::string& path, int width, int height, Draw draw, int frames) {
    R().textures[path] = TextureDef{width, height, frames, std::move(draw), g_registrationRound};
    R().loadedTextures.erase(path);
}

void Sprites::RegisterSprite(const std::string& path, int width, int height, Draw draw, Vector2 pivot, float ppu,
                             Vector4 border) {
    SpriteDef& d = R().sprites[path];
    d.texturePath.clear();
    d.own = TextureDef{width, height, 1, std::move(draw), g_registrationRound};
    d.rect = {0, 0, float(width), float(height)};
    d.pivot = pivot;
    d.ppu = ppu;
    d.border = border;
    d.round = g_registrationRound;
    R().loadedSprites.erase(path);
}

void Sprites::RegisterSubSprite(const std::string& path, const std::string& texturePath, Rect rect, Vector2 pivot,
                                float ppu, Vector4 border) {
    SpriteDef& d = R().sprites[path];
    d.texturePath = texturePath;
    d.own = TextureDef{};
    d.rect = rect;
    d.pivot = pivot;
    d.ppu = ppu;
    d.border = border;
    d.round = g_registrationRound;
    R().loadedSprites.erase(path);
}

bool Sprites::IsRegistered(const std::string& path) { return Registered(R().sprites, path) != nullptr; }

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : R().sprites)
        if (v.round == g_registrationRound) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

SpritePtr Sprites::Load(const std::string& path) {
    Registry& r = R();
    if (auto it = r.loadedSprites.find(path); it != r.loadedSprites.end()) return it->second;
    SpritePtr s = MakeSprite(path, true);
    if (s) r.loadedSprites[path] = s;
    return s;
}

SpritePtr Sprites::TryLoad(const std::string& path) {
    Registry& r = R();
    if (auto it = r.loadedSprites.find(path); it != r.loadedSprites.end()) return it->second;
    SpritePtr s = MakeSprite(path, false);
    if (s) r.loadedSprites[path] = s;
    return s;
}

TexturePtr Sprites::LoadTexture(const std::string& path) {
    if (TexturePtr t = TextureFor(path, nullptr)) return t;
    if (SpritePtr s = TryLoad(path)) return s->texture();
    Debug::LogError("Texture not found: " + path);
    return nullptr;
}

bool Sprites::Exists(const std::string& path) {
    return Registered(R().sprites, path) || Registered(R().textures, path) || !ImageFile(path).empty();
}

SpritePtr Sprites::White() {
    Registry& r = R();
    if (!r.white) {
        auto tex = Texture::Create("White", Bitmap(4, 4, 0xFFFFFFFFu));
        r.white = std::make_shared<Sprite>("White", tex, Rect{0, 0, 4, 4}, Vector2{0.5f, 0.5f}, 4.0f);
    }
    return r.white;
}

void Sprites::ClearCache() {
    ++g_lookupRound;
    R().loadedSprites.clear();
    R().loadedTextures.clear();
}

void Sprites::ResetStatics() {
    ClearCache();
    // Every registration is forgotten: the next round begins, and the drawings (with whatever
    // they captured) go now. The entries' room stays for the art registered again.
    ++g_registrationRound;
    for (auto& [path, d] : R().sprites) d.own.draw = nullptr;
    for (auto& [path, d] : R().textures) d.draw = nullptr;
}

}  // namespace engine
