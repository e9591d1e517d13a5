#include "data/ShortGuid.h"

#include <stdexcept>
#include <string_view>

#include "core/RandomGenerator.h"
#include "core/StringExtensions.h"

namespace tamrik {

namespace {
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }
}  // namespace

const ShortGuid ShortGuid::Empty = ShortGuid(ShortGuid::Bytes{});

ShortGuid::Bytes ShortGuid::NewGuid() {
    // The id's 32 digits name the GUID in its standard order; the bytes are kept in the order
    // of the platform's GUID type, whose first three fields are little-endian.
    const std::string hex = RandomGenerator::GenerateUniqueID();
    Bytes standard{};
    for (size_t i = 0; i < standard.size(); ++i) standard[i] = uint8_t(HexValue(hex[2 * i]) << 4 | HexValue(hex[2 * i + 1]));
    static constexpr size_t kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    Bytes b{};
    for (size_t i = 0; i < b.size(); ++i) b[i] = standard[kOrder[i]];
    return b;
}

std::string ShortGuid::Encode(const Bytes& guid) {
    std::string out = StringExtensions::EncodeToBase64(std::string_view(reinterpret_cast<const char*>(guid.data()), guid.size()));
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
    std::string bytes;
    try {
        bytes = StringExtensions::DecodeBase64Bytes(b64 + "==");
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (bytes.size() != 16) return std::nullopt;
    Bytes out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(bytes[i]);
    // 22 characters carry 132 bits: the 4 after the 16 bytes must be zero.
    if (StringExtensions::EncodeToBase64(bytes).compare(0, 22, b64) != 0) return std::nullopt;
    return out;
}

}  // namespace tamrik
