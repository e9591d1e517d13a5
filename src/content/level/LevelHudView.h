// The level's heads-up display on screen: the header with the level, the score counter, the
// three stars and the clock; the score bar with its star markers; the floating score labels;
// the level-completed title and the level's end banner.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class CanvasScaler;
class Image;
class Text;
}

namespace tamrik {

class WHUD;

class LevelHudView : public engine::Component {
public:
    static constexpr const char* kScoreBarBack = "Level/ScoreBarBack";
    static constexpr const char* kScoreBarFill = "Level/ScoreBarFill";
    // Canvas units at the 720 x 1280 reference screen that the display keeps for itself: the
    // header with the score bar and its stars at the top, the booster row with the chakra
    // meter at the bottom. The level's content stays out of both.
    static constexpr float kTopBandHeight = 170.0f;
    static constexpr float kBottomBandHeight = 155.0f;

    engine::Ref<engine::ui::Text> banner;
    // The caption over the header's right-hand number (time, dragonflies or stands left).
    engine::Ref<engine::ui::Text> clockCaption;

    // The art, the label template and the timelines of the display. Safe to call more than once.
    static void Register();
    // The display of the level scene: the "HUD" canvas with the WHUD and this view on it.
    static WHUD* Build();

    void Update() override;

private:
    engine::Ref<engine::ui::CanvasScaler> m_scaler;
};

}  // namespace tamrik
