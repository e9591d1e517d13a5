// The chakra meter as the level core sees it: whether one is on screen, its state, and the
// count of destroyed balls that feeds it. A level without the meter has none.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class WChakraNew : public engine::Component {
public:
    enum class ChakraStates : int { INCREASING = 0, NOMOVING = 1, DECREASINGTOZERO = 2, NOCHAKRA = 3, WAITINGFORSHOT = 4 };

    static inline ChakraStates currentState = ChakraStates::NOCHAKRA;
    static inline bool ShootHappened = false;

    // The meter of the scene while it exists.
    static WChakraNew* instance() { return s_instance.get(); }
    // Destroyed balls feed the meter; without one nothing happens.
    static void ActionHappenedStatic(int count);

    int fedBalls = 0;

    void Awake() override;
    static void ResetStatics();

private:
    static inline engine::Ref<WChakraNew> s_instance;
};

}  // namespace tamrik
