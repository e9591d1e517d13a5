// Named text patterns, and the allowed-character filter of player-typed names. The name
// filter works on code points rather than through a regular expression engine, so that it
// treats every letter of the allowed set alike.
#pragma once

#include <string>
#include <string_view>

namespace tamrik {

class RegexUtil {
public:
    // Markup tags and markup comments.
    static constexpr const char* RemoveTags = "<\\/?[a-z][a-z0-9]*[^<>]*>|<!--.*?-->";
    // Any character outside the allowed set of names (UTF-8 text of the negated class).
    static const std::string AvailableCharacters;
    // A run of two or more white-space characters.
    static constexpr const char* DoubleString = "\\s{2,}";
    // Anything but an ASCII letter or digit.
    static constexpr const char* ASCII = "[^a-zA-Z0-9]";
    // A lower-case e-mail address.
    static constexpr const char* IsEmail =
        "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+"
        "[a-z0-9](?:[a-z0-9-]*[a-z0-9])?";

    // True for the 147 characters a name may hold.
    static bool IsAvailableCharacter(char32_t c);
    // Curly single quotes become apostrophes, characters outside the allowed set go, and
    // runs of white space become one space.
    static std::string GetAvailableCharacters(std::string_view text);
};

}  // namespace tamrik
