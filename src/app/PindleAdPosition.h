// The advert placements callers pass to the plugin bridge as the position argument.
#pragma once

namespace tamrik {

// Names the places in the game where an advert can appear. The strings are compile-time constants
// with no state or order of calls, and the bridge hands the position to the native plugin
// unchanged without checking it, so the spelling and letter case here are what the plugin
// receives.
struct PindleAdPosition {
    static constexpr const char* POSITION_LEVEL_START = "LevelStart";
    static constexpr const char* POSITION_LEVEL_FINISH = "LevelFinish";
    static constexpr const char* POSITION_LEVEL_FAIL = "LevelFail";
    static constexpr const char* POSITION_LEVEL_QUIT = "LevelQuit";
    static constexpr const char* POSITION_LEVEL_PAUSE = "LevelPAUSE";
    static constexpr const char* POSITION_IN_GAME = "InGame";
    static constexpr const char* POSITION_LEVEL_REVIVE = "LevelRevive";
    static constexpr const char* POSITION_FREE_LIFE = "FreeLife";
    static constexpr const char* POSITION_FREE_COINS = "FreeCoins";
    static constexpr const char* POSITION_LUCKY_WHEEL = "LuckyWheel";
    static constexpr const char* POSITION_DAILY_CHECKIN = "DailyCheckIn";
    static constexpr const char* POSITION_PRE_LEVEL = "PreLevel";
};

}  // namespace tamrik
