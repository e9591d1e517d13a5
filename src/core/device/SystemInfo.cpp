#include "core/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

namespace tamrik {

namespace {

DeviceSpecs ReadThisMachine() {
    DeviceSpecs s;
    const unsigned cpus = std::thread::hardware_concurrency();
    s.processorCount = cpus > 0 ? int(cpus) : 1;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) s.systemMemorySize = int((long long)pages * pageSize / (1024 * 1024));
    // The graphics device is not asked: its vendor and memory stay unknown (0).
    utsname u{};
    if (uname(&u) == 0) s.deviceModel = std::string(u.sysname) + " " + u.machine;
    else s.deviceModel = "Unknown";
    return s;
}

std::optional<DeviceSpecs>& Overridden() {
    static std::optional<DeviceSpecs> specs;
    return specs;
}

}  // namespace

const DeviceSpecs& SystemInfo::Current() {
    if (Overridden()) return *Overridden();
    static const DeviceSpecs machine = ReadThisMachine();
    return machine;
}

void SystemInfo::Override(std::optional<DeviceSpecs> specs) { Overridden() = std::move(specs); }

}  // namespace tamrik
