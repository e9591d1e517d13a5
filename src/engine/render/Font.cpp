/*
 * Turns font names into shared Font objects and opens their SDL_ttf faces on demand, one per file,
 * pixel size and emboldening. Load only settles which files a name stands for; Face starts SDL_ttf
 * and opens the file. Both keep their results in one static cache, which owns the open faces and
 * closes the least recently used beyond a limit. Nothing here locks that cache, so calls must not
 * overlap between threads.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <tuple>

#include "engine/Debug.h"
#include "engine/Resources.h"

#ifndef TAMRIK_FONT_LATIN
#define TAMRIK_FONT_LATIN "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef TAMRIK_FONT_LATIN_BOLD
#define TAMRIK_FONT_LATIN_BOLD "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif
#ifndef TAMRIK_FONT_CJK
#define TAMRIK_FONT_CJK "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
struct FaceCache {
    using Key = std::tuple<std::string, int, bool>;  // file, pixel size, emboldened
    // Each face holds its own place in `lru` (front is most recent), so a hit moves it without a
    // search; both containers must change together.
    std::map<Key, std::pair<TTF_Font*, std::list<Key>::iterator>> faces;
    std::list<Key> lru;
    std::map<std::string, FontPtr> fonts;
    // Holds names not found as well as files that would not open, so each is logged once.
    std::set<std::string> warned;
    bool ttfTried = false;
    bool ttfOk = false;
    bool ttfStartedHere = false;
    // At exit every open face is closed, then the library, when this cache started it.
    ~FaceCache() {
        for (auto& [k, v] : faces) TTF_CloseFont(v.first);
        faces.clear();
        if (ttfStartedHere && TTF_WasInit() > 0) TTF_Quit();
    }
};
FaceCache& C() {
    static FaceCache c;
    return c;
}
constexpr size_t kMaxFaces = 48;

std::string ResourceFont(const std::string& name) {
    // A name with ".." could lead out of the resource folder, so it counts as not found.
    if (name.empty() || name.find("..") != std::string::npos) return {};
    std::error_code ec;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
        fs::path p = fs::path(Resources::Root()) / (name + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}
}  // namespace

Font::Font(std::string name, std::string file, std::string boldFile)
    : m_name(std::move(name)), m_file(std::move(file)), m_boldFile(std::move(boldFile)) {}

bool Font::EnsureTtf() {
    FaceCache& c = C();
    // A failed start is remembered too: later calls return false without trying or logging again.
    if (c.ttfTried) return c.ttfOk;
    c.ttfTried = true;
    if (TTF_WasInit() > 0) {
        c.ttfOk = true;
    } else {
        c.ttfOk = TTF_Init() == 0;
        c.ttfStartedHere = c.ttfOk;
    }
    if (!c.ttfOk) Debug::LogError(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    return c.ttfOk;
}

FontPtr Font::Load(const std::string& name) {
    FaceCache& c = C();
    std::string key = name.empty() ? std::string(kLatin) : name;
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    std::string file = ResourceFont(key), bold;
    if (key == kLatin) {
        if (file.empty()) file = TAMRIK_FONT_LATIN;
        bold = ResourceFont(kLatinBold);
        if (bold.empty()) bold = TAMRIK_FONT_LATIN_BOLD;
    } else if (key == kLatinBold) {
        if (file.empty()) file = TAMRIK_FONT_LATIN_BOLD;
        // Bold text in this font keeps to the same file, so Face does not embolden it further.
        bold = file;
    } else if (key == kCJK) {
        if (file.empty()) file = TAMRIK_FONT_CJK;
    } else if (file.empty()) {
        if (c.warned.insert(key).second) Debug::LogWarning("Font not found: " + key + "; using " + kLatin);
        FontPtr latin = Load(kLatin);
        // Stored as an alias, so the files are not searched again; the font returned reports the
        // Latin name.
        c.fonts[key] = latin;
        return latin;
    }
    auto f = std::make_shared<Font>(key, file, bold);
    c.fonts[key] = f;
    return f;
}

FontPtr Font::Fallback(const Font& primary) {
    return primary.name() == kCJK ? Load(kLatin) : Load(kCJK);
}

// The cache keeps ownership of the face: callers must not close it, nor hold it across later Face
// calls, since opening another may close it.
TTF_Font* Font::Face(int px, bool bold) {
    if (px < 1) px = 1;
    if (px > 512) px = 512;
    if (!EnsureTtf()) return nullptr;
    FaceCache& c = C();
    bool useBoldFile = bold && !m_boldFile.empty();
    const std::string& file = useBoldFile ? m_boldFile : m_file;
    // The style is set on the face itself, so without a bold file, size 20 regular and size 20
    // bold are two faces of one file.
    bool embolden = bold && !useBoldFile;
    FaceCache::Key key{file, px, embolden};
    if (auto it = c.faces.find(key); it != c.faces.end()) {
        c.lru.splice(c.lru.begin(), c.lru, it->second.second);
        return it->second.first;
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, 0);
    if (!f) {
        if (c.warned.insert(file).second) Debug::LogError("Could not open the font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (embolden) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    c.lru.push_front(key);
    c.faces[key] = {f, c.lru.begin()};
    // The new face is at the front, so a 49th face closes the one unused longest, never the one
    // returned.
    while (c.faces.size() > kMaxFaces) {
        auto last = c.faces.find(c.lru.back());
        TTF_CloseFont(last->second.first);
        c.faces.erase(last);
        c.lru.pop_back();
    }
    return f;
}

bool Font::HasGlyph(uint32_t cp) {
    TTF_Font* f = Face(16, false);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

void Font::CloseAll() {
    FaceCache& c = C();
    // Font objects and SDL_ttf stay, so a later Face call simply opens its file again.
    for (auto& [k, v] : c.faces) TTF_CloseFont(v.first);
    c.faces.clear();
    c.lru.clear();
}

}  // namespace engine
