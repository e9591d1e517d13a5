// Messages the platform sends to a named scene object: a method name and one text. They are
// delivered on the main thread at the next frame start to every component of the live object
// of that name that receives platform messages.
#pragma once

#include <string>

namespace platform {

class IPlatformMessageReceiver {
public:
    virtual ~IPlatformMessageReceiver() = default;
    virtual void OnPlatformMessage(const std::string& method, const std::string& text) = 0;
};

class PlatformMessages {
public:
    // From any thread. A message to an object that no longer exists is dropped.
    static void Send(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace platform
