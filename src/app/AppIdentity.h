// The application's version number and the device id as the shell's reports and checks send
// them (the level's game settings give the same under their own names).
#pragma once

#include <string>

namespace tamrik {

class AppIdentity {
public:
    // The application's version text without its dots as a number (1.2.10 gives 1210), or -1.
    static int VersionNo();
    static int ParseVersionNo(const std::string& version);
    // The device id, "|", and a new GUID: a different value on every call.
    static std::string DeviceId();
};

}  // namespace tamrik
