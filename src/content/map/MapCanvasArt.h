// The map canvas's art, drawn in code: the round side-panel buttons with their icons, the event
// buttons' discs and pictures (a crown, a chest, a wheel, a cup, a laurel, the daily
// challenge's tasks), the top bar's pills, the badges, the red dot and a progress bar.
#pragma once

#include <string>

namespace tamrik {

class MapCanvasArt {
public:
    static constexpr const char* kSideButton = "MapUi/SideButton";      // a glossy blue disc with a white rim
    static constexpr const char* kSideButtonGold = "MapUi/SideButtonGold";
    static constexpr const char* kSideButtonPink = "MapUi/SideButtonPink";
    static constexpr const char* kTopPill = "MapUi/TopPill";            // the lives and coin bars
    static constexpr const char* kPlus = "MapUi/Plus";                  // the green "+" of the bars
    static constexpr const char* kBadge = "MapUi/Badge";                // the red count badge
    static constexpr const char* kRedDot = "MapUi/RedDot";
    static constexpr const char* kIconSettings = "MapUi/IconSettings";
    static constexpr const char* kIconInbox = "MapUi/IconInbox";
    static constexpr const char* kIconGift = "MapUi/IconGift";
    static constexpr const char* kIconVip = "MapUi/IconVip";
    static constexpr const char* kIconOffer = "MapUi/IconOffer";
    static constexpr const char* kIconLeaderboard = "MapUi/IconLeaderboard";
    static constexpr const char* kInfinity = "MapUi/Infinity";
    static constexpr const char* kLabelBack = "MapUi/LabelBack";        // the dark strip under a button's name
    static constexpr const char* kDiscChallenge = "MapUi/EventDiscChallenge";
    static constexpr const char* kProgressBack = "MapUi/ProgressBack";  // a sliced bar and its green fill
    static constexpr const char* kProgressFill = "MapUi/ProgressFill";
    // The daily challenge's picture of a task type (1 rotor .. 7 three stars).
    static std::string ChallengeSprite(int type) { return "MapUi/Challenge" + std::to_string(type); }
    // Registers every sprite above (drawn on first use). Safe to call more than once.
    static void Register();
};

}  // namespace tamrik
