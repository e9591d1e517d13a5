// The level's heads-up display on screen: score, stars, the level clock and the level's end.
// It also steps the display's level clock once per frame, the way the display counts time.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}

namespace tamrik {

class LevelHudView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> clock;
    engine::Ref<engine::ui::Text> levelName;
    engine::Ref<engine::ui::Text> banner;
    engine::Ref<engine::ui::Image> stars[3];

    // One frame of the level clock: up on levels without a time limit, down (to 0, which ends
    // a timed level) on the others; still while play stands.
    static void StepLevelClock(float delta);

    void Update() override;

private:
    int m_shownScore = -1;
    int m_shownStars = -1;
};

}  // namespace tamrik
