// The news of a fortune wheel or a daily challenge that the back end sent: neither has an
// announcement of its own, so its popup opens once the first time the map can show it. The
// event counts as announced only once that popup has opened; the device's own daily wheel and
// challenge are not news. The star tournament's announcement is stored the same way, so that a
// tournament the player was told of is not announced again after a restart or when its
// manager is made again.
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

    // Whether the event `id` of the type was announced to the current player, and the mark.
    static bool Announced(int32_t type, int32_t id);
    static void MarkAnnounced(int32_t type, int32_t id);

private:
    static int32_t RunningId(int32_t type);
    static std::string Key(int32_t type);
};

}  // namespace tamrik
