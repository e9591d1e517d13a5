// The device and platform answers of WUtil. The game is built as the phone build, so the
// platform tests answer as that build does.
#include <algorithm>

#include "core/CoreLinks.h"
#include "core/WUtil.h"
#include "core/device/DevicePerformance.h"
#include "core/device/SystemInfo.h"
#include "engine/Application.h"

namespace tamrik {

namespace {

bool IsEditorPlatform(engine::RuntimePlatform p) { return p == engine::RuntimePlatform::LinuxEditor; }
// The web player and the Windows desktop player are not platforms this build runs on.
bool IsWebOrDesktopPlayer(engine::RuntimePlatform) { return false; }

}  // namespace

bool WUtil::IsAndroid() { return true; }
bool WUtil::IsIOS() { return false; }
bool WUtil::IsAmazonStore() { return false; }
std::string WUtil::GetPlayingPlatform() { return "Android"; }

bool WUtil::IsEditor() { return IsEditorPlatform(engine::Application::platform()); }
bool WUtil::IsFBPlatform() { return IsWebOrDesktopPlayer(engine::Application::platform()); }
bool WUtil::IsWebGLPlatform() { return IsFBPlatform(); }
bool WUtil::IsWebGLplatform() { return false; }

float WUtil::GetActualWidth() { return float(std::max(engine::Screen::width(), engine::Screen::height())); }
float WUtil::GetActualHeight() { return float(std::min(engine::Screen::width(), engine::Screen::height())); }

float WUtil::GetAspectRatio() {
    const float shortSide = GetActualHeight();
    if (shortSide <= 0.0f) return 1.0f;  // no screen yet
    return GetActualWidth() / shortSide;
}

bool WUtil::IsWideScreen() { return GetAspectRatio() > 161.0f / 90.0f; }
bool WUtil::IsTablet() { return GetAspectRatio() < 1.34f; }

bool WUtil::CheckInternetConnectivity() {
    if (IsEditor() || IsFBPlatform()) return true;
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The engine's random identifier, made once and kept with the player's data. No hardware
// identifier (the phone's telephony id) is read.
std::string WUtil::GetDeviceID() { return engine::Application::deviceUniqueIdentifier(); }

void WUtil::SetFramRate() {
    // Vertical sync is already off: the window paces frames at the target rate.
    const DeviceSpecs& specs = SystemInfo::Current();
    CoreLinks::Shell().Event("Is64BitProcess", specs.is64BitProcess ? "True" : "False");
    const DevicePerformanceLevel level = DevicePerformance::GetDevicePerformanceLevel();
    CoreLinks::Shell().Event("DevicePerformanceLevel",
                             std::string(DevicePerformance::Name(level)) + "_" + std::to_string(specs.processorCount) +
                                 "_" + std::to_string(specs.graphicsMemorySize) + "_" +
                                 std::to_string(specs.systemMemorySize) + "_" + specs.deviceModel);
    engine::Application::setTargetFrameRate(60);
    engine::Screen::setSleepTimeout(90);
}

}  // namespace tamrik
