// Values shared across the game's subsystems: the life cap, reusable waits, the origin of the
// server week, the platform flags, and the store page and socket endpoints (settings of the
// build, empty when unset).
#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "engine/Routine.h"

namespace tamrik {

class Constants {
public:
    // The life cap of the map's lives display, the no-lives dialog and the inbox.
    static constexpr int MaximumLives = 5;

    // Shared waits for routines.
    static inline const engine::Wait FiveSeconds = engine::WaitSeconds(5.0);
    static inline const engine::Wait OneSecond = engine::WaitSeconds(1.0);
    static inline const engine::Wait PointFiveSeconds = engine::WaitSeconds(0.5);
    static inline const engine::Wait PointThreeSeconds = engine::WaitSeconds(0.33);
    static inline const engine::Wait PointOneSecond = engine::WaitSeconds(0.1);

    // Start of server week 0: 2016-01-04 08:00:00, compared as UTC.
    static inline const DateTime WeekStartDate{2016, 1, 4, 8, 0, 0};

    // The app's store page: the build setting "store_url".
    static constexpr const char* StoreUrlSetting = "store_url";
    static std::string StoreUrlString();
    // The socket service's addresses: the build setting "socket_addresses", a comma-separated
    // list; each address ends in the path "/socket.io/" (added when missing). Read by nothing.
    static constexpr const char* SocketAdressesSetting = "socket_addresses";
    static std::vector<std::string> SocketAdresses();

    // The property key under which the leaderboard reply keeps the player's country name.
    static constexpr const char* Country = "Country";

    // This build plays the phone's part (the desktop answers as the phone does).
    static constexpr bool IsAndroid = true;
    static constexpr bool IsIOS = false;
    static constexpr bool IsEditor = false;
    static constexpr bool IsVyxDev = false;
};

}  // namespace tamrik
