// A GUID with its short text: Base64 of its 16 bytes, URL-safe ("/" as "_", "+" as "-"), cut
// to 22 characters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tamrik {

struct ShortGuid {
    using Bytes = std::array<uint8_t, 16>;

    Bytes Guid{};
    std::string Value;

    ShortGuid() = default;
    explicit ShortGuid(const Bytes& guid) : Guid(guid), Value(Encode(guid)) {}

    static const ShortGuid Empty;
    // A new random (version 4) GUID from the system's random source.
    static Bytes NewGuid();
    static std::string Encode(const Bytes& guid);
    // None when the text is not the short form of a GUID.
    static std::optional<Bytes> Decode(const std::string& text);
};

}  // namespace tamrik
