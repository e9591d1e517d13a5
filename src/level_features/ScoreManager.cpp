/*
 * Static calls reach whichever holder woke last.
 */
#include "level_features/ScoreManager.h"

namespace tamrik {

void ScoreManager::Awake() { s_instance = this; }

void ScoreManager::OnDestroy() {
    // A holder that has been replaced must not clear its successor's claim.
    if (s_instance.get() == this) s_instance = nullptr;
}

void ScoreManager::RaiseSudden(int amount) {
    if (ScoreManager* holder = Instance()) holder->CurrentScore += amount;
}

int ScoreManager::Score() {
    ScoreManager* holder = Instance();
    return holder ? holder->CurrentScore : -1;
}

}  // namespace tamrik
