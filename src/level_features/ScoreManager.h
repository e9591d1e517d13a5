// A score holder of the level scene: a running score that can be raised at once.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class ScoreManager : public engine::Component {
public:
    int CurrentScore = 0;

    // The holder of the scene while it exists.
    static ScoreManager* Instance() { return s_instance.get(); }
    // Adds the amount to the holder's score; without a holder nothing happens.
    static void RaiseSudden(int amount);
    // The holder's score, -1 without one.
    static int Score();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ScoreManager> s_instance;
};

}  // namespace tamrik
