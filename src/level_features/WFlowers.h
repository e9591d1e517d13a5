// The bonus flowers (charms) of a level: from time to time a flower opens at one of the flower
// places of the level's path file, but only at a place a chain hides from the shooter; it lives
// for the level's flower lifetime and withers. The scheduler keeps its state class-wide; the
// level set-up starts it afresh when play begins and the level loop steps it once per tick.
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/Math.h"
#include "engine/StaticState.h"

namespace tamrik {

class WFlowers {
public:
    // Flowers collected in this level.
    static inline int hittedFlowersCounter = 0;
    // Level time (all unpaused seconds) after which the next flower may open.
    static inline float nextFlowerTime = 0.0f;
    // One per flower place: a flower is open there.
    static inline std::vector<bool> occupiedSlots;
    static inline int flowersShown = 0;
    // The place last used or tried.
    static inline int currentSlot = 0;
    // Places tried in a row that no chain hides; negative while the scheduler rests.
    static inline int blockedTries = 0;
    // Scripted draws for the scheduler (tests); without them it draws from its own generator.
    static inline std::unique_ptr<RandomSource> random;

    // The level's flower timings are there: shortest wait, longest wait, lifetime.
    static bool LevelHasFlowers();
    // Play begins: no flower collected, every place free, the first wait drawn.
    static void StartInit();
    // One tick of play: a flower may open once the wait is over and a place is free.
    static void CheckFlowers();
    // The flower of the place is gone (collected or withered).
    static void FlowerDestroyed(int slot);
    // Whether a chain lies across the line from the shooter to the place.
    static bool IsSlotBehindChain(int slot);
    // What the k-th flower collected in a level pays (k from 0): 500, 750, 1000, 1250, 1500, then 1500.
    static int FlowerBonus(int k);

    static void ResetStatics();

private:
    static void ShowNextFlower();
    static float DrawWait();
    static RandomSource& Draws();
};

TAMRIK_RESET_STATICS(WFlowers);

}  // namespace tamrik
