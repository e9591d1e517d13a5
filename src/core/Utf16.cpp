/*
 * Converts text between UTF-8 and UTF-16 and measures or cuts UTF-8 text in 16-bit units without
 * building the UTF-16 copy. ToUtf16, Utf16Length and Utf16Prefix all step through their input with
 * DecodeOne, so they agree on how many units a malformed stretch takes. In the other direction
 * ToUtf8 joins surrogate pairs and hands single code points to AppendUtf8. No state is kept
 * between calls.
 */
#include "core/Utf16.h"

namespace tamrik {

namespace {

// Decodes one code point at `i`, advancing it; malformed input gives U+FFFD and one byte.
char32_t DecodeOne(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return 0xFFFD; }
    // A sequence cut off by the end of the text costs one byte, and its remaining bytes are
    // decoded again by themselves: E2 82 at the end gives U+FFFD twice.
    if (i + size_t(len) > s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min rejects overlong forms: C0 80 would decode to 0, which is below 0x80, so both bytes
    // become U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += size_t(len);
    return cp;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Must come before the size branches, or a surrogate would be written as a three-byte
    // sequence.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: four bytes make at most two units, and a malformed byte makes one.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp = DecodeOne(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200 give
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        AppendUtf8(out, u);
    }
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    size_t i = 0;
    while (i < s.size()) n += DecodeOne(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string_view Utf16Prefix(std::string_view s, size_t units) {
    if (s.size() <= units) return s;  // every unit takes at least one byte
    size_t n = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t at = i;
        size_t w = DecodeOne(s, i) >= 0x10000 ? 2 : 1;
        // Cuts at `at`, where this code point began, because i is already past it. With a limit of
        // 2, "a" followed by U+1F600 gives "a", since 1 + 2 exceeds 2.
        if (n + w > units) return s.substr(0, at);
        n += w;
    }
    return s;
}

}  // namespace tamrik
