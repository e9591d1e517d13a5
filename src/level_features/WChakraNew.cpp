#include "level_features/WChakraNew.h"

namespace tamrik {

void WChakraNew::ActionHappenedStatic(int count) {
    if (WChakraNew* meter = instance()) meter->fedBalls += count;
}

void WChakraNew::Awake() {
    if (!s_instance) s_instance = this;
}

void WChakraNew::ResetStatics() {
    s_instance = nullptr;
    currentState = ChakraStates::NOCHAKRA;
    ShootHappened = false;
}

}  // namespace tamrik
