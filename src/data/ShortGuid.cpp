#include "data/ShortGuid.h"

#include <random>

namespace tamrik {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

const ShortGuid ShortGuid::Empty = ShortGuid(ShortGuid::Bytes{});

ShortGuid::Bytes ShortGuid::NewGuid() {
    std::random_device rd;
    Bytes b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        uint32_t r = rd();
        for (size_t k = 0; k < 4; ++k) b[i + k] = uint8_t(r >> (8 * k));
    }
    b[7] = uint8_t((b[7] & 0x0F) | 0x40);  // version 4 (the byte order of the platform's GUID type)
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return b;
}

std::string ShortGuid::Encode(const Bytes& guid) {
    std::string out;
    out.reserve(24);
    for (size_t i = 0; i < guid.size(); i += 3) {
        uint32_t n = uint32_t(guid[i]) << 16;
        size_t left = guid.size() - i;
        if (left > 1) n |= uint32_t(guid[i + 1]) << 8;
        if (left > 2) n |= guid[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    for (char& c : out) {
        if (c == '/') c = '_';
        else if (c == '+') c = '-';
    }
    return out.substr(0, 22);
}

std::optional<ShortGuid::Bytes> ShortGuid::Decode(const std::string& text) {
    if (text.size() != 22) return std::nullopt;
    std::string b64 = text;
    for (char& c : b64) {
        if (c == '_') c = '/';
        else if (c == '-') c = '+';
    }
    Bytes out{};
    size_t o = 0;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : b64) {
        int v = DecodeChar(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (o < out.size()) out[o++] = uint8_t(acc >> bits);
        }
    }
    // 22 characters carry 132 bits: the 4 after the 16 bytes must be zero.
    if (o != out.size() || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace tamrik
