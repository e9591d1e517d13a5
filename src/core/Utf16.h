// Conversions between the UTF-8 text the game keeps and UTF-16 code units, for the text
// rules that count in 16-bit units (cuts, chunks, emoji keys). Malformed UTF-8 bytes become
// U+FFFD; a lone surrogate is written as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamrik {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// Number of UTF-16 units the text takes.
size_t Utf16Length(std::string_view utf8);
// The longest prefix of the text that takes at most `units` UTF-16 units, cut at a code point
// boundary (a character of two units that would straddle the limit is left out).
std::string_view Utf16Prefix(std::string_view utf8, size_t units);

}  // namespace tamrik
