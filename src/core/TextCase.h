// Culture-independent upper-casing of UTF-8 text for the letters of the languages the game
// shows (Latin, Greek, Cyrillic); other characters stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace tamrik {

char32_t ToUpperCodePoint(char32_t c);
std::string ToUpperInvariant(std::string_view text);
// The first character upper-cased, the rest unchanged.
std::string CapitalizeFirst(std::string_view text);

}  // namespace tamrik
