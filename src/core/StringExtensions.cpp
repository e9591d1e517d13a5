/*
 * Converts numbers to text, cuts text by UTF-16 length, codes Base64 and cleans typed names.
 * Strings stay UTF-8 throughout: cuts and chunks go through Utf16Prefix, which measures in UTF-16
 * units but returns a piece of the original bytes. The Base64 pair shares one alphabet, and name
 * cleaning builds on the filter in RegexUtil. The functions keep no state between calls, and bad
 * arguments are reported by std::invalid_argument.
 */
#include "core/StringExtensions.h"

#include <climits>
#include <stdexcept>

#include "core/Format.h"
#include "core/RegexUtil.h"
#include "core/Utf16.h"

namespace tamrik {

namespace {

// The position of a character is its six-bit value; Base64Value is the inverse and must match it.
constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // "=" ends here too, so the decoder has to deal with padding before it calls this.
    return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Punctuation removed from names after the filter.
constexpr std::string_view kNamePunctuation = "-!@$%^&*()_+|~=`{}[]:\";'<>?,./\\";

}  // namespace

std::string StringExtensions::AsString(int value) { return std::to_string(value); }
std::string StringExtensions::AsString(double value) { return FormatValue(FormatArg(value), ""); }
std::string StringExtensions::AsStringDecimal(Decimal value) {
    const int scale = value.scale < 0 ? 0 : value.scale > 28 ? 28 : value.scale;
    // The magnitude as unsigned, so the most negative value has one too.
    const uint64_t magnitude = value.units < 0 ? uint64_t(0) - uint64_t(value.units) : uint64_t(value.units);
    std::string digits = std::to_string(magnitude);
    // Pads with zeros until one digit stands before the point: {5, 2} goes from "5" to "005" and
    // then to "0.05".
    if (int(digits.size()) <= scale) digits.insert(0, size_t(scale + 1 - int(digits.size())), '0');
    if (scale > 0) digits.insert(digits.size() - size_t(scale), 1, '.');
    return value.units < 0 ? "-" + digits : digits;
}

std::string StringExtensions::AsString(float value) { return FormatValue(FormatArg(value), ""); }
std::string StringExtensions::AsCommaString(int value) { return Format("{0:#,###0}", value); }
std::string StringExtensions::AsCommaString(float value) { return Format("{0:#,###0}", value); }

int StringExtensions::ExtractFirstDigit(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
    long long v = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v far below the range of long long, however long the run
        // of digits is.
        if (v > INT_MAX) return 0;
    }
    return any ? static_cast<int>(v) : 0;
}

std::string StringExtensions::Truncate(const std::string& text, int maxLength) {
    // Comes before the length test, so an empty text is returned even for a negative maxLength.
    if (text.empty()) return text;
    if (maxLength < 0) throw std::invalid_argument("Truncate: negative length");
    return std::string(Utf16Prefix(text, size_t(maxLength)));
}

std::vector<std::string> StringExtensions::ChunksUpto(const std::string& text, int maxChunkSize) {
    if (maxChunkSize <= 0) throw std::invalid_argument("ChunksUpto: the chunk size must be positive");
    std::vector<std::string> out;
    std::string_view rest = text;
    // Each pass must take at least one character or the loop would not end. "abcde" in chunks of 2
    // gives "ab", "cd" and "e".
    while (!rest.empty()) {
        std::string_view piece = Utf16Prefix(rest, size_t(maxChunkSize));
        if (piece.empty()) piece = Utf16Prefix(rest, 2);  // a two-unit character in chunks of one
        out.emplace_back(piece);
        rest.remove_prefix(piece.size());
    }
    return out;
}

std::string StringExtensions::EncodeToBase64(std::string_view text) {
    std::string out;
    // Rounds up to whole groups of three bytes: 4 bytes need 2 groups, so 8 characters.
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte above 127 would otherwise set
        // the higher bits of n.
        const uint32_t n = (uint32_t(uint8_t(text[i])) << 16) | (uint32_t(uint8_t(text[i + 1])) << 8) | uint8_t(text[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    const size_t left = text.size() - i;
    // One or two bytes remain, and the missing ones count as zero bits. "Ma" becomes "TWE=" and
    // "M" becomes "TQ==".
    if (left > 0) {
        uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        if (left == 2) n |= uint32_t(uint8_t(text[i + 1])) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += left == 2 ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The trip through UTF-16 and back is what replaces invalid sequences; binary data needs
// DecodeBase64Bytes.
std::string StringExtensions::DecodeFromBase64(std::string_view base64) { return ToUtf8(ToUtf16(DecodeBase64Bytes(base64))); }

std::string StringExtensions::DecodeBase64Bytes(std::string_view base64) {
    std::string clean;
    clean.reserve(base64.size());
    for (char c : base64)
        if (!IsBase64Space(c)) clean += c;
    // Measured after white space is dropped, so Base64 broken into lines is accepted. Missing
    // padding is not filled in.
    if (clean.size() % 4 != 0) throw std::invalid_argument("DecodeFromBase64: the length is not a multiple of 4");
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    std::string bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            int v = 0;
            // Only the one or two closing "=" counted in pad stand for zero bits. One found
            // earlier, as in "T=WE", reaches Base64Value and throws.
            if (c == '=' && i + k >= clean.size() - pad) v = 0;
            else if ((v = Base64Value(c)) < 0) throw std::invalid_argument("DecodeFromBase64: not a Base64 character");
            n = (n << 6) | uint32_t(v);
        }
        bytes += char((n >> 16) & 0xFF);
        // Padding in the last group drops the bytes it stood for: "TWE=" yields two bytes, "TQ=="
        // one.
        if (!(i + 4 == clean.size() && pad == 2)) bytes += char((n >> 8) & 0xFF);
        if (!(i + 4 == clean.size() && pad >= 1)) bytes += char(n & 0xFF);
    }
    return bytes;
}

std::string StringExtensions::RemoveUnsupportedCharacters(std::string_view text) {
    std::string s = RegexUtil::GetAvailableCharacters(text);
    std::string out;
    out.reserve(s.size());
    for (char c : s)  // every removed character is ASCII, so bytes can be tested one by one
        if (kNamePunctuation.find(c) == std::string_view::npos) out += c;
    const std::u16string u = ToUtf16(out);
    // A name reduced to a single space counts as empty.
    if (u.size() == 1 && u[0] == u' ') return {};
    // The filter has already joined runs of spaces, but removing punctuation from between two
    // closing spaces makes a new pair, and one of them goes here. pop_back takes a single byte,
    // which is the whole character for a space.
    if (u.size() >= 2 && u[u.size() - 1] == u' ' && u[u.size() - 2] == u' ') out.pop_back();
    return out;
}

}  // namespace tamrik
