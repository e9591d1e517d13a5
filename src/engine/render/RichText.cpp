/*
 * Splits marked-up text into runs that each have one colour, weight, slant and size, and holds the
 * UTF-8 helpers. Parse walks the text once and passes plain stretches and tags to a RunBuilder,
 * which gathers text until a tag changes the style and then closes what it has as a run. Bold and
 * italic are counted, while colour and size each have a stack of what to return to. A tag that
 * can't be read stays in the text as written.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace utf8 {
// `i` must be inside `s`. Each call moves it by at least one byte, even on broken input, so loops
// over a string end. The bytes E2 82 AC make 2, then 0x82, then 0x20AC.
uint32_t Next(const std::string& s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The high bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110
    // for four. A stray continuation byte gets 0 and fails below.
    int len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = b(i + size_t(k));
        if ((cc >> 6) != 2) {
            // Skips just the first byte, so the bytes after it are read anew and a character that
            // starts there isn't lost.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += size_t(len);
    return cp;
}

void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        Next(s, i);
        ++n;
    }
    return n;
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Walks back over continuation bytes to the start of the last character: with "a" followed by
    // C3 A9 it goes from 2 to 1, and the erase leaves "a".
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

std::string Prefix(const std::string& s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) Next(s, i);
    return s.substr(0, i);
}
}  // namespace utf8

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// `bold` and `italic` hold the base style, which tags never change; they move the depth counters
// instead.
struct State {
    std::optional<Color> color;
    bool bold, italic;
    float size;
};

// The whole string must be a number: "12" passes, "12px" doesn't. `out` may be written even on
// failure.
bool ParseNumber(const std::string& v, float& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtof(v.c_str(), &end);
    return end && *end == 0;
}
// The runs of one text being read: the style in force, the tags still open, and the text seen
// since the style last changed.
class RunBuilder {
public:
    RunBuilder(float baseSize, bool bold, bool italic) : m_cur{std::nullopt, bold, italic, baseSize} {}

    void Append(const std::string& text, size_t from, size_t count) { m_pending.append(text, from, count); }

    // Applies one tag, `name` in lower case and `value` what followed its '='; false for a tag
    // that is not understood (its text is then kept as it stands).
    bool Apply(const std::string& name, const std::string& value) {
        if (name == "b" && value.empty()) {
            Flush();
            ++m_boldDepth;
        } else if (name == "/b") {
            Flush();
            // A closing tag with nothing open is dropped from the text but changes nothing, so the
            // depth never falls below 0.
            if (m_boldDepth > 0) --m_boldDepth;
        } else if (name == "i" && value.empty()) {
            Flush();
            ++m_italicDepth;
        } else if (name == "/i") {
            Flush();
            if (m_italicDepth > 0) --m_italicDepth;
        } else if (name == "color") {
            auto c = RichText::ParseColor(value);
            if (!c) return false;
            Flush();
            m_colorStack.push_back(m_cur);
            m_cur.color = c;
        } else if (name == "/color") {
            Flush();
            if (!m_colorStack.empty()) {
                // Takes just the colour back from the saved style, so a size set inside the colour
                // tag outlives it when tags cross.
                m_cur.color = m_colorStack.back().color;
                m_colorStack.pop_back();
            }
        } else if (name == "size") {
            return ApplySize(value);
        } else if (name == "/size") {
            Flush();
            if (!m_sizeStack.empty()) {
                m_cur.size = m_sizeStack.back().size;
                m_sizeStack.pop_back();
            }
        } else {
            return false;
        }
        return true;
    }

    // The text seen since the last change of style becomes a run, or joins the last run when
    // that has the same style.
    void Flush() {
        if (m_pending.empty()) return;
        TextRun r;
        r.text = std::move(m_pending);
        r.color = m_cur.color;
        r.bold = m_cur.bold || m_boldDepth > 0;
        r.italic = m_cur.italic || m_italicDepth > 0;
        r.size = m_cur.size;
        // Tags with nothing between them don't split the text: "a<b></b>c" becomes one run, "ac".
        if (!m_runs.empty() && m_runs.back().color.has_value() == r.color.has_value() &&
            (!r.color || *m_runs.back().color == *r.color) && m_runs.back().bold == r.bold && m_runs.back().italic == r.italic &&
            m_runs.back().size == r.size)
            m_runs.back().text += r.text;
        else
            m_runs.push_back(std::move(r));
        m_pending.clear();
    }

    std::vector<TextRun> Take() {
        Flush();
        return std::move(m_runs);
    }

private:
    // <size=N>, <size=N%> of the size in force, or <size=+N> / <size=-N> added to it; a size
    // that comes to nothing or less is 1.
    bool ApplySize(const std::string& value) {
        float n = 0;
        float next = m_cur.size;
        bool ok = true;
        // With size 20 in force, 50% gives 10, +5 gives 25 and -30 gives -10, which becomes 1. The
        // percent sign is tested first, so +50% is half the size and not an addition.
        if (!value.empty() && value.back() == '%') {
            ok = ParseNumber(value.substr(0, value.size() - 1), n);
            next = m_cur.size * n / 100.0f;
        } else if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
            ok = ParseNumber(value, n);
            next = m_cur.size + n;
        } else {
            ok = ParseNumber(value, n);
            next = n;
        }
        if (!ok) return false;
        Flush();
        m_sizeStack.push_back(m_cur);
        m_cur.size = next > 0 ? next : 1.0f;
        return true;
    }

    std::vector<TextRun> m_runs;
    std::vector<State> m_colorStack, m_sizeStack;
    int m_boldDepth = 0, m_italicDepth = 0;
    State m_cur;
    std::string m_pending;
};
}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
    std::string v = value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return std::nullopt;
        // strtoul would take a sign or a 0x prefix and stop at a bad digit, so each character is
        // checked first.
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Each digit is doubled: f80 becomes ff8800, that is 255, 136, 0.
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        unsigned long n = std::strtoul(hex.c_str(), nullptr, 16);
        if (hex.size() == 6) return Color::FromBytes(int((n >> 16) & 255), int((n >> 8) & 255), int(n & 255));
        return Color::FromBytes(int((n >> 24) & 255), int((n >> 16) & 255), int((n >> 8) & 255), int(n & 255));
    }
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"black", 0x000000},  {"white", 0xffffff}, {"red", 0xff0000},    {"green", 0x008000}, {"blue", 0x0000ff},
        {"yellow", 0xffff00}, {"cyan", 0x00ffff},  {"magenta", 0xff00ff}, {"grey", 0x808080}, {"gray", 0x808080},
        {"orange", 0xffa500}, {"purple", 0x800080}, {"brown", 0xa52a2a}, {"lime", 0x00ff00}};
    std::string l = Lower(v);
    for (auto& [name, rgb] : kNames)
        if (l == name) return Color::FromBytes(int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255));
    return std::nullopt;
}

// Gives one run even for empty text, where Parse gives none, and leaves tags in it as plain
// characters.
std::vector<TextRun> RichText::Plain(const std::string& text, float baseSize, bool bold, bool italic) {
    TextRun r;
    r.text = text;
    r.bold = bold;
    r.italic = italic;
    r.size = baseSize;
    return {r};
}

std::vector<TextRun> RichText::Parse(const std::string& text, float baseSize, bool bold, bool italic) {
    RunBuilder runs(baseSize, bold, italic);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            size_t j = text.find('<', i);
            if (j == std::string::npos) j = text.size();
            runs.Append(text, i, j - i);
            i = j;
            continue;
        }
        size_t close = text.find('>', i);
        // A '<' with no '>' after it starts no tag; the rest of the text is kept as it stands.
        if (close == std::string::npos) {
            runs.Append(text, i, std::string::npos);
            break;
        }
        std::string tag = text.substr(i + 1, close - i - 1);
        std::string name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        // A refused tag goes back with both its brackets. Only the name is lowered here;
        // ParseColor lowers colour names itself.
        if (!runs.Apply(Lower(name), value)) runs.Append(text, i, close - i + 1);
        i = close + 1;
    }
    return runs.Take();
}

// The size 10 has no effect on the result, since only the text of the runs is used. Tags that
// Parse doesn't understand stay in.
std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (const TextRun& r : Parse(text, 10.0f)) out += r.text;
    return out;
}

}  // namespace engine
