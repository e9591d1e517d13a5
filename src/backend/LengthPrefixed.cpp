/*
 * Writes a serialized message behind its length and reads it back. Read relies on Payload to check
 * the prefix before anything is parsed.
 */
#include "backend/LengthPrefixed.h"

#include <google/protobuf/message_lite.h>

#include <limits>
#include <stdexcept>

namespace tamrik {

std::string LengthPrefixed::Write(const google::protobuf::MessageLite& message) {
    std::string body;
    if (!message.SerializeToString(&body)) throw std::runtime_error("the message could not be serialized");
    if (body.size() > std::numeric_limits<uint32_t>::max()) throw std::runtime_error("the message is too long");
    const uint32_t n = uint32_t(body.size());
    std::string out;
    out.reserve(4 + body.size());
    // The highest byte goes first: a body of 300 bytes gets the prefix 0, 0, 1, 44, since 300 = 1
    // * 256 + 44.
    out.push_back(char((n >> 24) & 0xFF));
    out.push_back(char((n >> 16) & 0xFF));
    out.push_back(char((n >> 8) & 0xFF));
    out.push_back(char(n & 0xFF));
    out += body;
    return out;
}

std::optional<std::string_view> LengthPrefixed::Payload(std::string_view bytes) {
    if (bytes.size() < 4) return std::nullopt;
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended where char is
    // signed.
    const uint32_t n = (uint32_t(uint8_t(bytes[0])) << 24) | (uint32_t(uint8_t(bytes[1])) << 16) |
                       (uint32_t(uint8_t(bytes[2])) << 8) | uint32_t(uint8_t(bytes[3]));
    // The length is trusted only as far as the bytes that are really there.
    if (uint64_t(n) > uint64_t(bytes.size() - 4)) return std::nullopt;
    // The view points into the caller's bytes and is valid only as long as they are.
    return bytes.substr(4, n);
}

bool LengthPrefixed::Read(std::string_view bytes, google::protobuf::MessageLite& message) {
    message.Clear();
    const auto payload = Payload(bytes);
    if (!payload) return false;
    // ParseFromArray takes its size as an int, so a longer payload is refused before the cast.
    if (payload->size() > size_t(std::numeric_limits<int>::max()) ||
        !message.ParseFromArray(payload->data(), int(payload->size()))) {
        message.Clear();
        return false;
    }
    return true;
}

}  // namespace tamrik
