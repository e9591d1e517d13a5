// The level-completed title: after a won level the celebration stinger plays, and after the
// given delay the title shows for 2.4 s; then the caller's action runs (the level's end goes
// on from there). Skipping drops the action and hides the title at once.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class WinCharsAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> LevelCompletedTitle;
    engine::Ref<engine::GameObject> Particles;

    static constexpr float kTitleSeconds = 2.4f;

    void StartWinChars(std::function<void()> onComplete, float delay);
    void SkipAnimation();
    // The title is on screen now.
    bool IsTitleShown() const;

    void Start() override;

private:
    engine::Routine WinCharsRoutine(float delay);
    engine::Routine TitleRoutine(float delay);

    std::function<void()> m_onComplete;
    engine::RoutineHandle m_outer;
    engine::RoutineHandle m_inner;
};

}  // namespace tamrik
