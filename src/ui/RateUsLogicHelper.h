// When the game may ask the player to rate it, and the count of the answers. The question
// comes only at 43 fixed levels, never without a network, never after a second OK and never
// after five cancels.
#pragma once

#include <array>

namespace tamrik {

class RateUsLogicHelper {
public:
    static constexpr const char* KeyConfirmed = "RateUsConfirmed";
    static constexpr const char* KeyCancelCount = "RateUsCancelCount";
    static constexpr std::array<int, 43> RateLevels = {
        9,    28,   52,   72,   99,   127,  152,  187,  235,  277,  310,  356,  388,  427,  479,
        512,  552,  583,  638,  676,  714,  744,  800,  840,  880,  915,  957,  1000, 1024, 1063,
        1116, 1147, 1199, 1226, 1280, 1306, 1351, 1382, 1426, 1462, 1503, 1547, 1593};

    // `level` is the highest won level.
    static bool ShouldDisplay(int level);
    static void RateUsConfirm();
    static void RateUsCancel();
    // The stored counters (absent or unreadable: 0).
    static int ConfirmedCount();
    static int CancelCount();
};

}  // namespace tamrik
