// Whether the platform believes a network is reachable, and how fast two hosts answer: the
// public reference host (the setting "reference_point") and the back end, three HEAD probes
// each, one after another. A result is kept for 60 s; callers during a run share it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/StaticState.h"

namespace tamrik {

// Probe times in milliseconds: `google` for the reference host, `drovik` for the back end.
struct ProbeTimes {
    struct Content {
        int32_t result1 = 0, result2 = 0, result3 = 0;
    };
    Content google;
    Content drovik;
};

class NetworkHelper {
public:
    using Callback = std::function<void(const ProbeTimes&)>;

    static bool IsThereConnection();
    static void RequestPing(Callback callback);
    static void ShowIfConnected(void*, bool) {}

    static constexpr double ResultCacheSeconds = 60;
    static constexpr double kProbeTimeoutSeconds = 5;

    static const std::string& ReferencePoint();
    static void SetReferencePoint(std::string address);
    static bool probeRunning() { return s_probeRunning; }
    static void ResetStatics();

private:
    static void SendProbe();
    static void ProbeEnded();
    static void FinishRun();

    static std::array<int32_t, 6> s_probeTimes;
    static int s_probeIndex;
    static bool s_probeRunning;
    static bool s_hasResult;
    static ProbeTimes s_lastResult;
    static double s_lastResultTime;
    static std::vector<Callback> s_waitingCallbacks;
    static double s_probeStart;
};

TAMRIK_RESET_STATICS(NetworkHelper);

}  // namespace tamrik
