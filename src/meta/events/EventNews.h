// The news of a fortune wheel or a daily challenge that the back end sent: neither has an
// announcement of its own, so its popup opens once the first time the map can show it. The
// event counts as announced only once that popup has opened; the device's own daily wheel and
// challenge are not news.
#pragma once

#include <cstdint>
#include <string>

namespace tamrik {

class EventNews {
public:
    static constexpr const char* KeyName = "EventNews";

    // The running event of the type (the wheel or the daily challenge) came from the back end,
    // can be played and has not been announced.
    static bool Due(int32_t type);
    // Its popup opened: stored for the player and the event.
    static void Shown(int32_t type);

private:
    static int32_t RunningId(int32_t type);
    static std::string Key(int32_t type);
};

}  // namespace tamrik
