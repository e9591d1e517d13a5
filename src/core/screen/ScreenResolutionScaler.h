// At start-up, lowers the rendering resolution of large screens to 80 % of their width (never
// below 800 pixels) and reports once whether the change took effect, timed out after 2 s, or
// was not made. A time-out turns the scaling off for good ("resolution_timeout").
#pragma once

#include <functional>
#include <string>
#include "engine/StaticState.h"

namespace tamrik {

class ScreenResolutionScaler {
public:
    using OnComplete = std::function<void(const std::string& result, float value)>;
    static constexpr const char* kTimeoutKey = "resolution_timeout";

    // Reports ("Resolution Not Changed", 0), ("Resolution Changed", 0) or
    // ("Resolution Timeout", 2); only one change or time-out is reported per run.
    static void SetResolution(OnComplete onComplete);

    static int targetWidth() { return s_targetWidth; }
    static int targetHeight() { return s_targetHeight; }
    static bool resultReported() { return s_resultReported; }
    static void ResetStatics();

private:
    static inline int s_targetWidth = 0;
    static inline int s_targetHeight = 0;
    static inline bool s_resultReported = false;
};

TAMRIK_RESET_STATICS(ScreenResolutionScaler);

}  // namespace tamrik
