// Text helpers for numbers, cuts, chunks, Base64 and the cleaning of player-typed names.
// Numbers use the invariant culture ("." as decimal point, "," for groups). Lengths count
// UTF-16 units, as the text tables and name limits do; a cut never splits a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrik {

// A decimal number as a whole number of units of 10^-scale (scale 0 to 28), so that 1.50
// is {150, 2} and keeps its two places.
struct Decimal {
    int64_t units = 0;
    int scale = 0;
};

class StringExtensions {
public:
    static std::string AsString(int value);
    // Shortest text that reads back as the same value.
    static std::string AsString(double value);
    static std::string AsString(float value);
    // Every digit with the value's own number of places, "." before them: {150, 2} is "1.50".
    // A scale outside 0..28 counts as the nearest end.
    static std::string AsStringDecimal(Decimal value);
    // "{0:#,###0}": grouped by threes, at least one digit, a float rounded to a whole number.
    static std::string AsCommaString(int value);
    static std::string AsCommaString(float value);
    // The first run of decimal digits read as an int; 0 when there is none or it overflows.
    static int ExtractFirstDigit(std::string_view text);
    // The text itself when not longer than maxLength, else its first maxLength units.
    // A negative maxLength on a non-empty text throws std::invalid_argument.
    static std::string Truncate(const std::string& text, int maxLength);
    // Consecutive pieces of maxChunkSize units, the last holding the rest; none for an empty
    // text. A size of 0 or less throws std::invalid_argument.
    static std::vector<std::string> ChunksUpto(const std::string& text, int maxChunkSize);
    // Standard Base64 (with padding, no line breaks) of the text's UTF-8 bytes.
    static std::string EncodeToBase64(std::string_view text);
    // The UTF-8 text of the decoded bytes (invalid sequences become U+FFFD). Text that is not
    // Base64 throws std::invalid_argument.
    static std::string DecodeFromBase64(std::string_view base64);
    // The decoded bytes as they are; throws like DecodeFromBase64.
    static std::string DecodeBase64Bytes(std::string_view base64);
    // A typed name with only the allowed characters, single spaces and no punctuation.
    static std::string RemoveUnsupportedCharacters(std::string_view text);

    // A new list of copies made by each item's own Clone().
    template <typename T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& item : list) out.push_back(item.Clone());
        return out;
    }
    // A new list holding the same items.
    template <typename T>
    static std::vector<T> SoftClone(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
};

}  // namespace tamrik
