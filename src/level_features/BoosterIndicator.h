// The counter beside an in-level booster button: the count (or "+"), the infinity sign of the
// booster's unlock level, the free-charge badge that takes the count's place, and the reminder
// that now and then draws the eye to the button. The display drives it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class BoosterIndicator : public engine::Component {
public:
    static constexpr float kReminderSeconds = 2.75f;

    engine::Ref<engine::ui::Text> CountText;
    engine::Ref<engine::GameObject> Ininity;
    engine::Ref<engine::GameObject> FreeImage;
    engine::Ref<engine::ui::Text> FreeImageText;
    engine::Ref<engine::GameObject> Reminder;

    // The counter's background.
    void SetSprite(const std::string& sprite);
    const std::string& sprite() const { return m_sprite; }
    // Shows the reminder for a while.
    void PlayReminder();

private:
    std::string m_sprite;
};

}  // namespace tamrik
