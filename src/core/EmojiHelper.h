// Emoji typed by players, mapped to single characters of the game's emoji font. The table
// "Font/EmojiUnicodeLib" has one entry a line: hexadecimal code points joined by "-", a ":"
// and the decimal code of the replacement character.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tamrik {

class EmojiHelper {
public:
    // (Re)builds the table from the resource; a failure is logged and the entries read before
    // it stay.
    static void LoadEmojiLib();
    // True when the text is exactly one known emoji sequence.
    static bool IsEmoji(std::string_view text);
    // The text with every known sequence of up to four UTF-16 units replaced by its character
    // and the emoji presentation selector U+FE0F dropped.
    static std::string ParseEmojis(std::string_view text);

    // The table is loaded on first use when LoadEmojiLib was not called.
    static const std::unordered_map<std::u16string, char16_t>& Table();
    static constexpr const char* ResourcePath = "Font/EmojiUnicodeLib";
};

}  // namespace tamrik
