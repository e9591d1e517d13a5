// Messages kept in files as a 4-byte big-endian length followed by that many bytes of one
// serialized message (the word lists, the sales data).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class MessageLite;
}

namespace tamrik {

class LengthPrefixed {
public:
    // The prefix and the message's bytes; throws std::runtime_error when the message cannot be
    // serialized or is longer than the prefix can say.
    static std::string Write(const google::protobuf::MessageLite& message);
    // The payload the prefix announces; none when fewer than 4 bytes are present or the
    // announced length runs past the bytes present. Bytes after the payload are ignored.
    static std::optional<std::string_view> Payload(std::string_view bytes);
    // Reads the payload into `message`; false (message cleared) on a short or unreadable input.
    static bool Read(std::string_view bytes, google::protobuf::MessageLite& message);
};

}  // namespace tamrik
