/*
 * Sorts the device into one of three classes by checking the current system specs in a fixed
 * order, and gives each class a printable name.
 */
#include "core/device/DevicePerformance.h"

#include "core/device/SystemInfo.h"

namespace tamrik {

DevicePerformanceLevel DevicePerformance::GetDevicePerformanceLevel() {
    const DeviceSpecs& s = SystemInfo::Current();
    if (s.graphicsDeviceVendorID == kIntelVendorId) return DevicePerformanceLevel::Low;
    if (s.processorCount < 5) return DevicePerformanceLevel::Low;
    // Widened before adding, so the sum cannot overflow int. 2048 and 6144 give 8192, which is
    // High.
    const long long memory = (long long)s.graphicsMemorySize + s.systemMemorySize;
    if (memory > 7999) return DevicePerformanceLevel::High;
    if (memory > 5999) return DevicePerformanceLevel::Mid;
    return DevicePerformanceLevel::Low;
}

const char* DevicePerformance::Name(DevicePerformanceLevel level) {
    switch (level) {
    case DevicePerformanceLevel::High: return "High";
    case DevicePerformanceLevel::Mid: return "Mid";
    default: return "Low";
    }
}

}  // namespace tamrik
