// The display's booster row and chakra meter, drawn in code: the three in-level booster buttons
// with their counters (count or "+", infinity sign, free badge, reminder glow), lock covers and
// the cancel button; the icons of the watched adverts' rewards; and the chakra crystal with its
// fill, timeline and the spot in the field its sparks fly to.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace tamrik {

class WHUD;

class BoosterButtonsView : public engine::Component {
public:
    static constexpr const char* kChakraMeter = "Level/ChakraMeter";
    static constexpr const char* kSlowIcon = "Level/WatchAdsSlowIcon";
    static constexpr const char* kIndicatorBg = "Level/Booster/IndicatorBg";
    static constexpr const char* kIndicatorAddBg = "Level/Booster/IndicatorAddBg";

    // Sprites, the meter's timeline and the templates (safe to call more than once).
    static void Register();
    // The row, the reward icons and this view on the display's canvas.
    static BoosterButtonsView* Build(WHUD* hud, engine::Transform* root);

    // The level's chakra meter, on levels that have one.
    void Start() override;
    // The booster reminder's clock.
    void Update() override;

private:
    void CreateChakraMeter();
    // The display this row sits on, looked up again only once the one found is gone.
    engine::Ref<WHUD> m_hud;
};

}  // namespace tamrik
