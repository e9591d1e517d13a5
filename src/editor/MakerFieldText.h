// The level maker's field texts: whole and decimal numbers read from a field (the whole text,
// "." as the decimal point whatever the system's language), comma lists, numbers written back,
// and places rounded to two decimals.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "level/Vector2Serializer.h"

namespace tamrik::makertext {

inline std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A whole number as a 32-bit integer (the whole text, spaces around allowed).
inline std::optional<int> ParseInt(const std::string& text) {
    const std::string t = Trim(text);
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// A decimal number with "." as the decimal point, whatever the system's language.
inline std::optional<float> ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t = t.substr(1);
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

inline std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

inline std::string Num(int v) { return std::to_string(v); }
inline std::string Num(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <typename T> std::string Join(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Num(values[i]);
    return out;
}

inline float RoundTwo(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }

inline Vector2Serializer Ser(engine::Vector2 v) { return Vector2Serializer(v.x, v.y); }

}  // namespace tamrik::makertext
