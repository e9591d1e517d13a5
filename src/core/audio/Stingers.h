// Short musical phrases played between songs.
#pragma once

namespace tamrik {

enum class Stingers : int {
    StingerBoosterUnlocked = 0,
    StingerEndGameOfferIntro = 1,
    StingerEndGameOfferAccepted = 2,
    StingerLevelComplete = 3,
    StingerLevelFailed = 4,
    StingerCelebration = 5,
    StingerLogo = 6,
    StingerEgsClip = 7,
    StringerPostGameClip = 8,
};

}  // namespace tamrik
