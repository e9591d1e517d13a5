// Names that other players chose (nicknames and team names from the back end), made safe to
// show: the interface's text reads markup (<b>, <color=...>, <size=...>) by default, so a name
// must never reach a label as it came. Call Show for a label of its own (rich text off: the
// name shows exactly as typed) or ForMarkup where the name sits inside a text with markup.
// Both remove control characters (which could break lines or turn the text around), replace
// broken UTF-8 and cap the length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace tamrik {

class PlayerNameText {
public:
    // Characters (code points) shown of a name unless the caller asks for fewer or more.
    static constexpr size_t kDefaultMaxChars = 20;

    // The name without control, line-break and direction characters, broken UTF-8 replaced by
    // U+FFFD, blanks at both ends trimmed, cut after maxChars characters.
    static std::string Clean(std::string_view name, size_t maxChars = kDefaultMaxChars);
    // Clean, and every "<" followed by an invisible word joiner so that no tag in the name is
    // read as markup; the name still shows as typed.
    static std::string ForMarkup(std::string_view name, size_t maxChars = kDefaultMaxChars);
    // The cleaned name (or `fallback` when nothing is left) in `label`, with markup reading off.
    static void Show(engine::ui::Text* label, std::string_view name, size_t maxChars = kDefaultMaxChars,
                     const std::string& fallback = "");
};

}  // namespace tamrik
