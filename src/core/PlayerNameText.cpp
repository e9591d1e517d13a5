/*
 * Cleans names chosen by players and puts them into labels. Clean does the filtering, and both
 * ForMarkup and Show go through it, so the character rules and the length cap live in one place.
 */
#include "core/PlayerNameText.h"

#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

namespace tamrik {

namespace {
bool Dropped(uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // C0, DEL and C1 controls
    if (c == 0x2028 || c == 0x2029) return true;             // line and paragraph separators
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
        c == 0x061C)
        return true;  // direction marks and overrides
    return false;
}
}  // namespace

std::string PlayerNameText::Clean(std::string_view name, size_t maxChars) {
    const std::string text(name);
    std::string out;
    size_t count = 0;
    // There is no increment here because Next moves i past the character it decodes. Dropped
    // characters and leading blanks do not count towards maxChars, but trailing blanks do: "ab cd"
    // with maxChars 3 gives "ab".
    for (size_t i = 0; i < text.size() && count < maxChars;) {
        const uint32_t c = engine::utf8::Next(text, i);
        if (Dropped(c)) continue;
        if (c == ' ' && count == 0) continue;
        engine::utf8::Append(out, c);
        ++count;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string PlayerNameText::ForMarkup(std::string_view name, size_t maxChars) {
    std::string out;
    for (char c : Clean(name, maxChars)) {
        out.push_back(c);
        // Added after the cap, so the result can hold more than maxChars code points.
        if (c == '<') out += "\u2060";
    }
    return out;
}

void PlayerNameText::Show(engine::ui::Text* label, std::string_view name, size_t maxChars,
                          const std::string& fallback) {
    if (!label) return;
    std::string text = Clean(name, maxChars);
    if (text.empty()) text = Clean(fallback, maxChars);
    label->setSupportRichText(false);
    label->setText(text);
}

}  // namespace tamrik
