// Rich-text markup: <color=#RRGGBB> or #RRGGBBAA (or a colour name), <b>, <i>, <size=N>
// (absolute), <size=N%> (of the current size) and <size=+N> / <size=-N> (relative to it),
// each closed by its </tag>. Tags that are not understood stay in the text as written; an
// unclosed tag lasts to the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
    std::string text;            // UTF-8
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
    bool italic = false;
    float size = 0;              // absolute size in the caller's units
};

class RichText {
public:
    // Splits `text` into runs of one style. `baseSize` is the size of untagged text.
    static std::vector<TextRun> Parse(const std::string& text, float baseSize, bool bold = false, bool italic = false);
    // The text without markup.
    static std::string Strip(const std::string& text);
    // Runs for plain text (no markup read).
    static std::vector<TextRun> Plain(const std::string& text, float baseSize, bool bold = false, bool italic = false);
    // "#RRGGBB", "#RRGGBBAA" or a colour name.
    static std::optional<Color> ParseColor(const std::string& value);
};

// UTF-8 helpers.
namespace utf8 {
// Decodes the code point at `i` and moves past it; invalid bytes give U+FFFD.
uint32_t Next(const std::string& s, size_t& i);
void Append(std::string& out, uint32_t cp);
size_t Length(const std::string& s);
// Drops the last code point.
void PopBack(std::string& s);
// The first `n` code points.
std::string Prefix(const std::string& s, size_t n);
}  // namespace utf8

}  // namespace engine
