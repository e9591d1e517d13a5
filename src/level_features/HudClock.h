// The display's level clock with its time or counter field and progress bar, and the level
// header with its type badge and the settings button.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class WHUD;

class HudClock {
public:
    explicit HudClock(WHUD& hud) : m_hud(hud) {}
    HudClock(const HudClock&) = delete;
    HudClock& operator=(const HudClock&) = delete;

    engine::Ref<engine::ui::Text> LevelTitleText;
    engine::Ref<engine::ui::Text> CurrentLevelText;
    engine::Ref<engine::ui::Text> CurrentTimeText;
    engine::Ref<engine::ui::Image> LevelTypeImage;
    engine::Ref<engine::ui::Image> GameProgressFillBar;
    // The badge's sprites by level type.
    std::string LevelTypeClear, LevelTypeTimed, LevelTypeRelease, LevelTypeVaduvor;
    float levelProgress = 0.0f;
    // The header's button that opens the pause dialog.
    engine::Ref<engine::ui::Button> SettingsButton;

    // The clock's frame: down or up by level type, still while a booster is armed.
    void Update();
    // The clock, header, badge and progress bar at the display's start.
    void SetLevelProgressBar();
    void SetLevelTypeImage();
    void SetLevelHeader();
    void UpdateTimeInOfLevelInHud();
    void SetSettingsButtonInteractable(bool on);
    // "m:ss" up to 600 s, "mm:ss" above (minutes wrap at 60), "0" below 0.
    static std::string FloatSecondsToTimeFormat(float seconds);
    // What the clock shows for a time, as one number: equal numbers read the same.
    static int64_t ClockShownValue(float seconds);

private:
    WHUD& m_hud;
    // The clock's last text and its ClockShownValue.
    int64_t m_clockShown = -2;
    std::string m_clockText;
    // The count field's last text and its count (a dragonfly or stand level).
    void ShowCount(engine::ui::Text* field, int64_t count, const char* prefix);
    int64_t m_countShown = INT64_MIN;
    std::string m_countText;
};

}  // namespace tamrik
