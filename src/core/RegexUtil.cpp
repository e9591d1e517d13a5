/*
 * Decides which characters a text may keep, and filters texts down to them. The predicate and the
 * published pattern are built from the same two tables, so a character added to a table reaches
 * both. Filtering decodes UTF-8 through UTF-16 into code points, tests each one and encodes the
 * kept ones again.
 */
#include "core/RegexUtil.h"

#include <vector>

#include "core/Utf16.h"

namespace tamrik {

namespace {

// Letters and signs beyond ASCII that names may hold.
constexpr char32_t kExtraAllowed[] = {
    U'À', U'Á', U'Â', U'Ã', U'Ä', U'Ç', U'È', U'É', U'Ê', U'Ë', U'Ì', U'Í', U'Î', U'Ï', U'Ñ', U'Ò', U'Ó',
    U'Ô', U'Õ', U'Ö', U'Ù', U'Ú', U'Û', U'Ü', U'ß', U'à', U'á', U'â', U'ã', U'ä', U'ç', U'è', U'é', U'ê',
    U'ë', U'ì', U'í', U'î', U'ï', U'ñ', U'ò', U'ó', U'ô', U'õ', U'ö', U'ù', U'ú', U'û', U'ü', U'ÿ',
    U'č', U'Ğ', U'ğ', U'İ', U'ı', U'Œ', U'œ', U'Ş', U'ş', U'Ÿ',
    U'¡', U'₩', U'₽',
};

constexpr std::string_view kAsciiPunctuation = "!$%&'()+,-./:;=?@\\_`~";

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u16string u = ToUtf16(text);
    std::u32string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An
            // unpaired surrogate passes through as it is and is dropped later by the filter.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(u[i + 1]) - 0xDC00);
            ++i;
        }
        out += c;
    }
    return out;
}

// Builds a negated class, so a match is a character that is not allowed. Backslash and hyphen are
// escaped because inside brackets they would otherwise start an escape or a range.
std::string BuildAvailableCharacters() {
    std::string out = "[^ 0-9A-Za-z";
    for (char c : kAsciiPunctuation) {
        if (c == '\\' || c == '-') out += '\\';
        out += c;
    }
    for (char32_t c : kExtraAllowed) AppendUtf8(out, c);
    out += ']';
    return out;
}

}  // namespace

const std::string RegexUtil::AvailableCharacters = BuildAvailableCharacters();

bool RegexUtil::IsAvailableCharacter(char32_t c) {
    if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0x80) return kAsciiPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
    for (char32_t a : kExtraAllowed)
        if (a == c) return true;
    return false;
}

std::string RegexUtil::GetAvailableCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool lastWasSpace = false;
    for (char32_t c : ToCodePoints(text)) {
        // Must come before the test below, which would drop curly quotes.
        if (c == U'‘' || c == U'’') c = '\'';
        // A dropped character leaves lastWasSpace as it was, so "a # b" becomes "a b" with one
        // blank.
        if (!IsAvailableCharacter(c)) continue;
        if (IsWhiteSpace(c)) {
            if (lastWasSpace) continue;
            lastWasSpace = true;
            out += ' ';
            continue;
        }
        lastWasSpace = false;
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace tamrik
