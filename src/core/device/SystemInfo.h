// What the game may know of the machine it runs on: graphics vendor, processors, memory and the
// model text. No identifier of the hardware is read. Tests put figures of their own in place.
#pragma once

#include <optional>
#include <string>

namespace tamrik {

struct DeviceSpecs {
    int graphicsDeviceVendorID = 0;  // PCI vendor id; 0 when unknown
    int processorCount = 1;
    int graphicsMemorySize = 0;      // MB; 0 when unknown
    int systemMemorySize = 0;        // MB
    std::string deviceModel;
    bool is64BitProcess = sizeof(void*) == 8;
};

class SystemInfo {
public:
    // The figures of this machine (read once), or the ones put in place.
    static const DeviceSpecs& Current();
    // Figures to answer with instead (none: this machine's again).
    static void Override(std::optional<DeviceSpecs> specs);
};

}  // namespace tamrik
