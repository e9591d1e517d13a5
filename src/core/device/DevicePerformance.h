// The device's performance class, from its graphics vendor, processor count and memory.
#pragma once

#include <string>

namespace tamrik {

enum class DevicePerformanceLevel : int { Low = 0, Mid = 1, High = 2 };

class DevicePerformance {
public:
    static constexpr int kIntelVendorId = 0x8086;

    // First match wins: an Intel graphics device, or fewer than 5 processors, is Low; more
    // than 7999 MB of graphics and system memory together is High, more than 5999 MB Mid.
    static DevicePerformanceLevel GetDevicePerformanceLevel();
    static const char* Name(DevicePerformanceLevel level);
};

}  // namespace tamrik
