// Dialog skins: a skin template holds the sprites, glow and font materials of one look
// (default or league); a dialog's skin setter restyles its images and texts from the skin the
// dialog manager's loader gives. The goal banner's character wears the crown of the player's
// crown stage.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

enum class SkinType : int { Default = 0, League = 1 };

class DialogSkin : public engine::Component {
public:
    engine::SpritePtr InnerPanelSmallYellow, InnerPanelYellowSlice, InnerPanelFlatSlice, PanelSlice, PanelFlatSlice,
        PanelButtonBack, PrelevelOptionBack, PrelevelTitle, TimePanelLong, TitleMid, Clock, Star, EgoPanel,
        NumberFilled, HighScoreBg, HighScoreSeperator, FbButtonBg, Glow;
    bool GlowEnabled = false;
    engine::Color GlowColor{1, 1, 1, 1};
    engine::MaterialPtr TitleFont, SmallTitleFont, DescriptionFont;
};

// One per dialog manager: each skin template is made once and kept.
class DialogSkinLoader {
public:
    static constexpr const char* kDefaultSkin = "Skins/DefaultSkin";
    static constexpr const char* kLeagueSkin = "Skins/LeagueSkin";

    DialogSkin* GetDialogSkin(SkinType type);
    static SkinType GetSkinType(int) { return SkinType::Default; }
    // How many skin templates this loader has made.
    int loads() const { return m_loads; }

private:
    DialogSkin* Load(const char* path, engine::Ref<DialogSkin>& cache);
    engine::Ref<DialogSkin> m_default;
    engine::Ref<DialogSkin> m_league;
    int m_loads = 0;
};

class DialogSkinSetter : public engine::Component {
public:
    using ImageRef = engine::Ref<engine::ui::Image>;
    ImageRef InnerPanelSmallYellow, InnerPanelSmallYellow2, InnerPanelYellowSlice, InnerPanelFlatSlice, PanelSlice,
        PanelFlatSlice, PanelButtonBack, TimePanelLong, Clock, GlowImage, EgoPanel, NumberFilled;
    std::vector<ImageRef> PrelevelOptionBackImages, StarImages, TitleMidImages, HighScoreBgs, HighScoreSeperators,
        PrelevelTitles, FbButtonBg;
    std::vector<engine::Ref<engine::ui::Text>> TitleFontTexts, SmallTitleFontTexts, DescriptionFontTexts;

    void ChangeSkin(DialogSkinLoader& loader, SkinType type);
};

class GoalBannerBrizoScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> BrizoDefaultHatGo;
    engine::Ref<engine::GameObject> BrizoCrownGo;
    std::vector<engine::Ref<engine::ui::Image>> BrizoCrowns;

    // Stage 0: the hat; stage n >= 1: the crown with only its n-th picture.
    void ArrangeBrizo(int crownStage);
};

}  // namespace tamrik
