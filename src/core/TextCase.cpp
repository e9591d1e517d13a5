/*
 * Upper-cases UTF-8 text by decoding it to UTF-16, joining surrogate pairs into code points and
 * encoding each mapped one back. MapCodePoints does this walk for both string functions, which
 * differ only in the mapping they hand it.
 */
#include "core/TextCase.h"

#include "core/Utf16.h"

namespace tamrik {

char32_t ToUpperCodePoint(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;                                   // micro sign
    if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7) return c - 32;      // Latin-1 letters
    if (c == 0xFF) return 0x178;                                   // ÿ
    if (c == 0x131) return 'I';                                    // dotless i
    if (c >= 0x100 && c <= 0x17F) {                                // Latin Extended-A: pairs
        // In these two runs the capital has the odd code (0x13A gives 0x139); in the other pairs
        // it has the even one (0x101 gives 0x100).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        // Without this line the parity rule would turn 0x149 into 0x148 and 0x17F into 0x17E.
        if (c == 0x138 || c == 0x149 || c == 0x17F || c == 0x130) return c == 0x17F ? 'S' : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;     // Greek
    if (c == 0x3C2) return 0x3A3;                                  // final sigma
    if (c >= 0x3AC && c <= 0x3AF) {
        static const char32_t accented[] = {0x386, 0x388, 0x389, 0x38A};
        return accented[c - 0x3AC];
    }
    if (c >= 0x430 && c <= 0x44F) return c - 32;                   // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

namespace {
template <typename Fn>
std::string MapCodePoints(std::string_view text, Fn fn) {
    const std::u16string u = ToUtf16(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; a surrogate without its
            // partner goes to fn alone.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(u[i + 1]) - 0xDC00);
            ++i;
        }
        AppendUtf8(out, fn(c, i));
    }
    return out;
}
}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    return MapCodePoints(text, [](char32_t c, size_t) { return ToUpperCodePoint(c); });
}

std::string CapitalizeFirst(std::string_view text) {
    bool first = true;
    return MapCodePoints(text, [&first](char32_t c, size_t) {
        // The first code point uses up the flag even when it is no letter, so "1st" comes back
        // unchanged.
        if (!first) return c;
        first = false;
        return ToUpperCodePoint(c);
    });
}

}  // namespace tamrik
