/*
 * Turns text into line layouts, and those into either one finished picture or a glyph atlas with a
 * quad per character, and keeps the results in a least-recently-used cache. DoLayout is the shared
 * core: runs are cut into atoms, atoms broken into lines, overlong lines corrected, and each line
 * joined into groups that are measured as they will be drawn. Measure, Render and Glyphs all go
 * through it, so their sizes agree for the same text and settings. The cache and the style set on
 * each font face are shared state changed without a lock, so calls belong on one thread.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/Debug.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {
// Characters in these ranges become atoms of their own in MakeAtoms, which lets a line break
// between any two of them without a space. The ideographic space 0x3000 falls in the first range
// too, so it is both a space and a standalone atom.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsCjkLast(const std::string& s) {
    if (s.empty()) return false;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the lead byte of the last
    // character, then decodes from there.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return IsCjk(utf8::Next(s, i));
}

// A piece of one line drawn in one call: same face, style and colour.
struct Group {
    TTF_Font* face = nullptr;
    int style = TTF_STYLE_NORMAL;
    std::string text;
    Color color;
    int width = 0;
};
struct Line {
    std::vector<Group> groups;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

// An unbreakable piece for wrapping: a word, a run of spaces, one CJK character or a line break.
struct Atom {
    TTF_Font* face = nullptr;
    int style = 0;
    Color color;
    std::string text;
    bool space = false;
    bool newline = false;
    int width = 0;
};

// Style is state held by the face, so it must be set before measuring or the width belongs to
// whatever style was used last. It is set only when it differs, because SDL_ttf drops its cached
// glyphs on a style change. Null face, empty text and a failed call all count as width 0.
int Measure(TTF_Font* f, int style, const std::string& s) {
    if (!f || s.empty()) return 0;
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

struct Layout {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

// Cuts the runs into atoms, each character in the primary font's face for its run or, for a
// character that face lacks, the fallback's; measures each atom.
std::vector<Atom> MakeAtoms(const std::vector<TextRun>& runs, Font& primary, Font& fallback, Color base) {
    std::vector<Atom> atoms;
    for (const TextRun& r : runs) {
        // At least one pixel: a run of size 0.4 rounds to 0 and is raised to 1.
        int px = std::max(1, int(std::lround(r.size)));
        Color col = r.color ? *r.color : base;
        TTF_Font* pf = primary.Face(px, r.bold);
        // The fallback's face is opened only for a character the primary face lacks (opening
        // a face reads and parses its font file: a text in one script never needs it).
        TTF_Font* ff = nullptr;
        bool fallbackOpened = false;
        // Bold is synthesised only when the font has no bold file; with one, the face opened is
        // already bold and the style would thicken it again. Italic is always synthesised.
        int pstyle = (r.bold && !primary.hasBoldFile() ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
        int fstyle = (r.bold && !fallback.hasBoldFile() ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
        for (size_t i = 0; i < r.text.size();) {
            size_t start = i;
            // Moves `i` past the whole character, which is why the loop header has no increment.
            uint32_t cp = utf8::Next(r.text, i);
            std::string ch = r.text.substr(start, i - start);
            // Dropped so that "\r\n" gives a single break.
            if (cp == '\r') continue;
            bool useFallback = false;
            if (pf && !TTF_GlyphIsProvided32(pf, cp)) {
                if (!fallbackOpened) {
                    ff = fallback.Face(px, r.bold);
                    fallbackOpened = true;
                }
                // When neither face has the character it stays with the primary one.
                useFallback = ff && TTF_GlyphIsProvided32(ff, cp);
            }
            TTF_Font* face = useFallback ? ff : pf;
            int style = useFallback ? fstyle : pstyle;
            if (!face) continue;
            bool isSpace = cp == ' ' || cp == '\t' || cp == 0x3000;
            if (cp == '\n') {
                // The break carries its face so that an empty line can take the height of the run
                // it stands in.
                Atom a;
                a.face = face;
                a.style = style;
                a.newline = true;
                atoms.push_back(a);
                continue;
            }
            bool standalone = IsCjk(cp);
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            // "ab 中c" gives four atoms: "ab", " ", "中" and "c". The CJK character starts a new
            // atom because it is standalone, and "c" may not join it because the last atom ends in
            // CJK.
            bool join = last && !last->newline && !standalone && last->face == face && last->style == style &&
                        last->color == col && last->space == isSpace && !IsCjkLast(last->text);
            if (join) {
                last->text += ch;
            } else {
                Atom a;
                a.face = face;
                a.style = style;
                a.color = col;
                a.text = ch;
                a.space = isSpace;
                atoms.push_back(a);
            }
        }
    }
    // Measured after joining, so kerning inside a word is part of its width.
    for (Atom& a : atoms) a.width = Measure(a.face, a.style, a.text);
    return atoms;
}

// A line's atoms before they are joined into groups.
struct RawLine {
    // Points into the vector made by MakeAtoms, which must outlive the lines and must not grow or
    // move while they are in use.
    std::vector<const Atom*> atoms;
    TTF_Font* face = nullptr;  // for an empty line's height
    bool hardBreak = false;    // ended by '\n'
};

// Greedy lines by the atoms' widths (no wrapping when `wrapWidth` is 0).
std::vector<RawLine> BreakLines(const std::vector<Atom>& atoms, int wrapWidth) {
    // Starts with one line, so the result is never empty, and text ending in '\n' gets a final
    // empty line.
    std::vector<RawLine> lines(1);
    int x = 0;
    for (const Atom& a : atoms) {
        if (a.newline) {
            if (!lines.back().face) lines.back().face = a.face;
            lines.back().hardBreak = true;
            lines.emplace_back();
            x = 0;
            continue;
        }
        // Only a non-space atom can start a new line, and only when something already stands on
        // the current one, so a word wider than the limit does not leave an empty line above it.
        // With a limit of 100, a word of 60, a space of 10 and a word of 50 reach 120: the space
        // is removed and the second word opens the next line.
        if (wrapWidth > 0 && !a.space && x > 0 && x + a.width > wrapWidth) {
            while (!lines.back().atoms.empty() && lines.back().atoms.back()->space) lines.back().atoms.pop_back();
            lines.emplace_back();
            x = 0;
        }
        // Spaces at the start of the text or after '\n' are kept as indentation.
        if (a.space && x == 0 && wrapWidth > 0 && lines.size() > 1 && !lines[lines.size() - 2].hardBreak) continue;
        lines.back().atoms.push_back(&a);
        x += a.width;
    }
    return lines;
}

// A line's width measured as it is drawn: a call per run of atoms in one face, style and colour.
int MeasureLine(const std::vector<const Atom*>& line) {
    // Atoms are grouped by the same rule as in MakeLine, so this equals the width the finished
    // line will get. The two must change together.
    int w = 0;
    for (size_t i = 0; i < line.size();) {
        std::string text;
        size_t j = i;
        while (j < line.size() && line[j]->face == line[i]->face && line[j]->style == line[i]->style &&
               line[j]->color == line[i]->color)
            text += line[j++]->text;
        w += Measure(line[i]->face, line[i]->style, text);
        i = j;
    }
    return w;
}

// A line that measures wider as a whole than its atoms (kerning across atoms) gives up its
// last words to the next line, a new one when it ends the text or a paragraph.
void MoveOverflowingWords(std::vector<RawLine>& lines, int wrapWidth) {
    // Runs from top to bottom and reads the size afresh each time, because words pushed down may
    // overflow the next line or create a new one, which is then corrected in its turn.
    for (size_t li = 0; li < lines.size(); ++li) {
        // Words move with the spaces between them; the space before the first moved word
        // goes between the moved words and what the next line already holds.
        std::vector<const Atom*> moved;
        const Atom* separator = nullptr;
        auto& cur = lines[li].atoms;
        while (MeasureLine(cur) > wrapWidth) {
            int words = 0;
            for (const Atom* a : cur) words += a->space ? 0 : 1;
            // A line down to one word stays as it is, however wide; this also ends the loop.
            if (words < 2) break;
            while (!cur.empty() && cur.back()->space) cur.pop_back();
            // Inserting at the front keeps reading order. If "a b c" must give up two words,
            // `moved` becomes " b c"; its leading space is then taken off as the separator, and a
            // next line holding "d" becomes "b c d".
            moved.insert(moved.begin(), cur.back());
            cur.pop_back();
            while (!cur.empty() && cur.back()->space) {
                moved.insert(moved.begin(), cur.back());
                cur.pop_back();
            }
        }
        while (!moved.empty() && moved.front()->space) {
            separator = moved.front();
            moved.erase(moved.begin());
        }
        if (moved.empty()) continue;
        // After a hard break the next line belongs to another paragraph, so the moved words get a
        // line of their own. That line takes over the hard break, which keeps the paragraphs apart
        // when it overflows in turn. The insert may reallocate `lines`, so `cur` must not be used
        // after it.
        if (li + 1 == lines.size() || lines[li].hardBreak) {
            RawLine next;
            next.hardBreak = lines[li].hardBreak;
            lines[li].hardBreak = false;
            lines.insert(lines.begin() + std::ptrdiff_t(li) + 1, next);
        }
        auto& to = lines[li + 1].atoms;
        // Without a separator, as between CJK characters, the moved atoms are put directly against
        // the next line's text.
        if (separator && !to.empty() && !to.front()->space) to.insert(to.begin(), separator);
        to.insert(to.begin(), moved.begin(), moved.end());
    }
}

// A line's groups and metrics; an empty line takes its height from its own face or `baseFace`.
Line MakeLine(const RawLine& raw, TTF_Font* baseFace) {
    Line line;
    for (const Atom* a : raw.atoms) {
        if (!line.groups.empty() && line.groups.back().face == a->face && line.groups.back().style == a->style &&
            line.groups.back().color == a->color) {
            line.groups.back().text += a->text;
        } else {
            Group g;
            g.face = a->face;
            g.style = a->style;
            g.color = a->color;
            g.text = a->text;
            line.groups.push_back(std::move(g));
        }
    }
    // `baseFace` must not be null here; DoLayout returns before this point if it could not open
    // one. SDL_ttf gives the descent as a negative number, hence the sign change.
    TTF_Font* metricFace = raw.face ? raw.face : baseFace;
    line.ascent = TTF_FontAscent(metricFace);
    int descent = -TTF_FontDescent(metricFace);
    // A line with text is measured by its own groups alone. Ascent and descent are maximised
    // separately so that all groups fit on one baseline: faces of 20 above and 5 below, and 16
    // above and 8 below, give a height of 28.
    if (!line.groups.empty()) {
        line.ascent = 0;
        descent = 0;
    }
    for (Group& g : line.groups) {
        g.width = Measure(g.face, g.style, g.text);
        line.width += g.width;
        line.ascent = std::max(line.ascent, TTF_FontAscent(g.face));
        descent = std::max(descent, -TTF_FontDescent(g.face));
    }
    line.height = line.ascent + descent;
    return line;
}

Layout DoLayout(const std::string& text, const TextSettings& s) {
    Layout out;
    FontPtr primary = Font::Load(s.font);
    FontPtr fallback = Font::Fallback(*primary);
    bool bold = s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic;
    bool italic = s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = s.richText ? RichText::Parse(text, float(s.pixelSize), bold, italic)
                                           : RichText::Plain(text, float(s.pixelSize), bold, italic);
    Color base = s.color;
    // Text without its own colour is laid out opaque, which matches KeyOf leaving the setting's
    // alpha out.
    base.a = 1.0f;
    TTF_Font* baseFace = primary->Face(std::max(1, s.pixelSize), bold);
    // With no face the layout has no lines and zero size.
    if (!baseFace) return out;

    const std::vector<Atom> atoms = MakeAtoms(runs, *primary, *fallback, base);
    std::vector<RawLine> lines = BreakLines(atoms, s.wrapWidth);
    // BreakLines adds up widths of single atoms, while the drawn line is measured in whole groups,
    // so the second pass is needed to hold the limit.
    if (s.wrapWidth > 0) MoveOverflowingWords(lines, s.wrapWidth);
    float advance = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line line = MakeLine(lines[li], baseFace);
        out.width = std::max(out.width, line.width);
        // Spacing scales the step to the next line but not the last line's height: three lines of
        // 20 at spacing 1.5 give 30 + 30 + 20 = 80.
        if (li + 1 < lines.size()) advance += float(line.height) * s.lineSpacing;
        else advance += float(line.height);
        out.lines.push_back(std::move(line));
    }
    out.height = std::max(0, int(std::ceil(advance)));
    return out;
}

// One glyph as SDL_ttf draws it alone, cropped to its ink, with where the pen stood.
struct InkGlyph {
    Bitmap ink;
    int left = 0, top = 0;  // the ink's corner relative to the pen (x) and the face's top (y)
};

// Drawn in white so that a quad's own colour can tint it. A glyph without ink and a failed SDL_ttf
// or SDL call both give an empty bitmap, which LayGlyphs takes as nothing to draw.
InkGlyph RenderGlyph(TTF_Font* face, int style, uint32_t cp) {
    InkGlyph out;
    if (TTF_GetFontStyle(face) != style) TTF_SetFontStyle(face, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return out;
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return out;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!conv) return out;
    SDL_LockSurface(conv);
    // The box starts inside out, so if no pixel has alpha `x1` stays below `x0` and the crop is
    // skipped.
    int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
    auto row = [&](int y) {
        // Rows are found through the pitch in bytes, since SDL may pad them beyond the width.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + size_t(y) * size_t(conv->pitch));
    };
    for (int y = 0; y < conv->h; ++y)
        for (int x = 0; x < conv->w; ++x)
            if ((row(y)[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        out.ink = Bitmap(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) std::copy(row(y) + x0, row(y) + x1 + 1, out.ink.data() + size_t(y - y0) * size_t(out.ink.width()));
        // The surface starts at the pen, or at the ink when the glyph reaches left of it.
        out.left = x0 + std::min(0, minx);
        out.top = y0;
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

std::shared_ptr<GlyphRun> LayGlyphs(const std::string& text, const TextSettings& s) {
    auto run = std::make_shared<GlyphRun>();
    if (text.empty()) return run;
    Layout l = DoLayout(text, s);
    run->width = l.width;
    run->height = l.height;
    run->lines = int(l.lines.size());
    struct Pending {
        size_t glyph;
        const Bitmap* ink;
    };
    // Grows in step with `pending`: `inks[i]` is the picture for the glyph at index
    // `pending[i].glyph`. An index is kept because `run->glyphs` can reallocate as it grows.
    std::vector<InkGlyph> inks;
    inks.reserve(text.size());
    std::vector<Pending> pending;
    // Kept unrounded so that errors do not add up: with a step of 24.2 the tops are 0, 24, 48 and
    // 73, where rounding each step would put the fourth at 72.
    float y = 0;
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const Line& line = l.lines[li];
        int lineTop = int(std::lround(y));
        float baseline = float(lineTop + line.ascent);
        // Lines are aligned inside the widest one: a line of 60 in a block of 100 starts at 0, 20
        // or 40 for left, centre or right.
        int x = s.horizontal == 1 ? (l.width - line.width) / 2 : s.horizontal == 2 ? l.width - line.width : 0;
        for (const Group& g : line.groups) {
            if (TTF_GetFontStyle(g.face) != g.style) TTF_SetFontStyle(g.face, g.style);
            // Puts differing faces on one baseline: in a line with ascent 20, a face with ascent
            // 16 starts 4 pixels lower.
            const int faceTop = lineTop + line.ascent - TTF_FontAscent(g.face);
            // Pens where the face's own layout of the group puts them (its kerning and
            // fractional advances included): the width of everything before the character.
            std::string prefix;
            prefix.reserve(g.text.size());
            float before = 0;
            for (size_t i = 0; i < g.text.size();) {
                const size_t from = i;
                uint32_t cp = utf8::Next(g.text, i);
                prefix.append(g.text, from, i - from);
                // If "A" measures 20 and "AV" 37, the V's pen stands at 20 and its advance is 17,
                // kerning included.
                const float after = float(Measure(g.face, g.style, prefix));
                GlyphQuad q;
                q.codepoint = cp;
                q.color = g.color;
                q.line = int(li);
                q.penX = float(x) + before;
                q.advance = after - before;
                q.baseline = baseline;
                InkGlyph ink = RenderGlyph(g.face, g.style, cp);
                if (!ink.ink.empty()) {
                    q.visible = true;
                    q.rect = {q.penX + float(ink.left), float(faceTop + ink.top), float(ink.ink.width()), float(ink.ink.height())};
                    inks.push_back(std::move(ink));
                    // Taken before the push below, so the current count is the index this quad
                    // will get.
                    pending.push_back({run->glyphs.size(), nullptr});
                }
                run->glyphs.push_back(q);
                before = after;
            }
            x += g.width;
        }
        run->lineBottoms.push_back(lineTop + line.height);
        y += float(line.height) * s.lineSpacing;
    }
    if (inks.empty()) return run;
    // Shelves of glyphs with a pixel of space around each, so filtering never bleeds.
    int atlasW = 256;
    // The width doubles until a square of that side has at least twice the padded area, leaving
    // room for gaps on the shelves, and stops at 4096. A hundred glyphs of 18 by 22 take 20 * 24 *
    // 100 = 48000; doubled, that is more than 256 squared, so the atlas is 512 wide.
    long area = 0;
    for (const InkGlyph& g : inks) area += long(g.ink.width() + 2) * long(g.ink.height() + 2);
    while (long(atlasW) * atlasW < area * 2 && atlasW < 4096) atlasW *= 2;
    std::vector<std::pair<int, int>> at(inks.size());
    int cx = 0, cy = 0, shelf = 0;
    for (size_t i = 0; i < inks.size(); ++i) {
        int w = inks[i].ink.width() + 2, h = inks[i].ink.height() + 2;
        // The row is full: the next shelf starts below the tallest glyph of this one.
        if (cx + w > atlasW && cx > 0) {
            cx = 0;
            cy += shelf;
            shelf = 0;
        }
        at[i] = {cx + 1, cy + 1};
        cx += w;
        shelf = std::max(shelf, h);
    }
    int atlasH = cy + shelf;
    Bitmap atlas(atlasW, atlasH);
    for (size_t i = 0; i < inks.size(); ++i) {
        const Bitmap& ink = inks[i].ink;
        for (int row = 0; row < ink.height(); ++row)
            std::copy(ink.data() + size_t(row) * size_t(ink.width()), ink.data() + size_t(row + 1) * size_t(ink.width()),
                      atlas.data() + size_t(at[i].second + row) * size_t(atlasW) + size_t(at[i].first));
        // UVs wait until now because they are divided by the atlas height, which is known only
        // once every glyph has its place.
        GlyphQuad& q = run->glyphs[pending[i].glyph];
        q.uv = {float(at[i].first) / float(atlasW), float(at[i].second) / float(atlasH), float(ink.width()) / float(atlasW),
                float(ink.height()) / float(atlasH)};
    }
    run->atlas = Texture::Create("Glyphs", std::move(atlas));
    return run;
}

// The picture, the glyph run and the size for one key are filled in separately, each on first
// request. `lru` is this key's node in the cache's list and stays valid when the node is moved.
struct Entry {
    std::shared_ptr<const RenderedText> rendered;
    std::shared_ptr<const GlyphRun> glyphs;
    Vector2 measured;
    bool hasMeasure = false;
    std::list<std::string>::iterator lru;
};
// `map` and `lru` hold the same keys, most recently used at the front, so anything added to or
// removed from one must be added to or removed from the other.
struct Cache {
    std::unordered_map<std::string, Entry> map;
    std::list<std::string> lru;
    size_t capacity = 512;
    int rasterised = 0;
};
Cache& C() {
    static Cache c;
    return c;
}

// Any setting that changes the layout or the pixels must be part of the key, or a stale result is
// returned for it. The separator keeps text "ab" with font "c" apart from text "a" with font "bc".
// Line spacing counts in hundredths, so 1.25 is stored as 125.
std::string KeyOf(const std::string& text, const TextSettings& s) {
    std::string k;
    k.reserve(text.size() + s.font.size() + 48);
    k += text;
    k += '\x1f';
    k += s.font;
    k += '\x1f';
    k += std::to_string(s.pixelSize) + ',' + std::to_string(int(s.style)) + ',' + std::to_string(Bitmap::Pack(s.color.WithAlpha(1)) & 0xFFFFFF) +
         ',' + std::to_string(s.horizontal) + ',' + std::to_string(s.wrapWidth) + ',' +
         std::to_string(int(std::lround(s.lineSpacing * 100))) + (s.richText ? "r" : "p");
    return k;
}

// Finds or creates the entry and makes it the most recent. A new key goes to the front and
// eviction takes from the back, so with a capacity of at least one the new entry survives. The
// reference holds until that entry is evicted or cleared; rehashing the map does not break it.
Entry& Touch(const std::string& key) {
    Cache& c = C();
    auto it = c.map.find(key);
    if (it != c.map.end()) {
        c.lru.splice(c.lru.begin(), c.lru, it->second.lru);
        return it->second;
    }
    c.lru.push_front(key);
    Entry& e = c.map[key];
    e.lru = c.lru.begin();
    while (c.map.size() > c.capacity) {
        // The map entry goes first, since its key is read from the list node that is then removed.
        c.map.erase(c.lru.back());
        c.lru.pop_back();
    }
    return c.map[key];
}
}  // namespace

Vector2 TextCache::Measure(const std::string& text, const TextSettings& s) {
    // Empty text takes no cache entry here.
    if (text.empty()) return {0, 0};
    Entry& e = Touch(KeyOf(text, s));
    if (!e.hasMeasure) {
        Layout l = DoLayout(text, s);
        e.measured = {float(l.width), float(l.height)};
        e.hasMeasure = true;
    }
    return e.measured;
}

std::shared_ptr<const RenderedText> TextCache::Render(const std::string& text, const TextSettings& s) {
    // `e` is written to after the layout, so nothing in between may touch another key, as that
    // could evict this entry.
    Entry& e = Touch(KeyOf(text, s));
    if (e.rendered) return e.rendered;
    auto out = std::make_shared<RenderedText>();
    if (!text.empty()) {
        Layout l = DoLayout(text, s);
        out->width = l.width;
        out->height = l.height;
        out->lines = int(l.lines.size());
        for (const Line& line : l.lines) {
            std::string t;
            for (const Group& g : line.groups) t += g.text;
            out->lineTexts.push_back(std::move(t));
        }
        // Text made only of line breaks has a height but no width, so it keeps a null texture and
        // is not counted as a rasterisation.
        if (l.width > 0 && l.height > 0) {
            ++C().rasterised;
            Bitmap img(l.width, l.height);
            float y = 0;
            for (const Line& line : l.lines) {
                int x = s.horizontal == 1 ? (l.width - line.width) / 2 : s.horizontal == 2 ? l.width - line.width : 0;
                for (const Group& g : line.groups) {
                    if (TTF_GetFontStyle(g.face) != g.style) TTF_SetFontStyle(g.face, g.style);
                    // Rounds to the nearest byte: 0.5 becomes 128. The text is drawn opaque, and
                    // the group's own alpha, which only a run with its own colour can lower, is
                    // multiplied in afterwards.
                    SDL_Color fg{uint8_t(g.color.r * 255.0f + 0.5f), uint8_t(g.color.g * 255.0f + 0.5f),
                                 uint8_t(g.color.b * 255.0f + 0.5f), 255};
                    SDL_Surface* surf = TTF_RenderUTF8_Blended(g.face, g.text.c_str(), fg);
                    // If drawing fails the group is left out, but `x` still advances, so the rest
                    // of the line keeps its place.
                    if (surf) {
                        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
                        SDL_FreeSurface(surf);
                        if (conv) {
                            Bitmap part(conv->w, conv->h);
                            SDL_LockSurface(conv);
                            for (int row = 0; row < conv->h; ++row) {
                                const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                                                        size_t(row) * size_t(conv->pitch));
                                std::copy(src, src + conv->w, part.data() + size_t(row) * size_t(conv->w));
                            }
                            SDL_UnlockSurface(conv);
                            SDL_FreeSurface(conv);
                            if (g.color.a < 1.0f) part.MultiplyAlpha(g.color.a);
                            // Same placement as in LayGlyphs; both must change together for the
                            // quads to match the picture.
                            img.Blend(part, x, int(std::lround(y)) + line.ascent - TTF_FontAscent(g.face));
                        }
                    }
                    x += g.width;
                }
                out->lineBottoms.push_back(int(std::lround(y)) + line.height);
                y += float(line.height) * s.lineSpacing;
            }
            out->texture = Texture::Create("Text", std::move(img));
        }
    }
    e.rendered = out;
    // Saves a later Measure call from laying the text out again.
    if (!e.hasMeasure) {
        e.measured = {float(out->width), float(out->height)};
        e.hasMeasure = true;
    }
    return out;
}

std::shared_ptr<const GlyphRun> TextCache::Glyphs(const std::string& text, const TextSettings& s) {
    Entry& e = Touch(KeyOf(text, s));
    if (!e.glyphs) {
        e.glyphs = LayGlyphs(text, s);
        // Counted apart from Render, so a text requested in both forms adds two.
        if (e.glyphs->atlas) ++C().rasterised;
    }
    return e.glyphs;
}

int TextCache::rasterisedCount() { return C().rasterised; }
size_t TextCache::size() { return C().map.size(); }

void TextCache::SetCapacity(size_t n) {
    Cache& c = C();
    // Never below one, because Touch relies on the entry it has just added staying in the cache.
    c.capacity = std::max<size_t>(1, n);
    while (c.map.size() > c.capacity) {
        c.map.erase(c.lru.back());
        c.lru.pop_back();
    }
}

// Capacity and the rasterisation count are kept. Results already handed out live on through their
// shared pointers.
void TextCache::Clear() {
    C().map.clear();
    C().lru.clear();
}

}  // namespace engine
