// The protocol writes every number and enumeration field of a message even when it holds 0,
// while strings, bytes and nested messages are written only when present. Our generated
// classes write a field only once it is set, so numbers are set to 0 before a message goes out.
#pragma once

namespace google::protobuf {
class Message;
}

namespace tamrik {

class WireRules {
public:
    // Sets every unset singular number and enumeration field to 0, in the message and in every
    // nested message that is present (repeated ones included).
    static void FillRequiredNumbers(google::protobuf::Message& message);
};

}  // namespace tamrik
