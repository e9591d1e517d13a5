// The level's heads-up display on screen: the header with the level, the score counter, the
// three stars and the clock; the score bar with its star markers; the floating score labels;
// the level-completed title and the level's end banner.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}

namespace tamrik {

class WHUD;

class LevelHudView : public engine::Component {
public:
    static constexpr const char* kScoreBarBack = "Level/ScoreBarBack";
    static constexpr const char* kScoreBarFill = "Level/ScoreBarFill";

    engine::Ref<engine::ui::Text> banner;

    // The art, the label template and the timelines of the display. Safe to call more than once.
    static void Register();
    // The display of the level scene: the "HUD" canvas with the WHUD and this view on it.
    static WHUD* Build();

    void Update() override;
};

}  // namespace tamrik
