/*
 * Sets the counter's background image and shows a reminder object that a delayed call hides again.
 */
#include "level_features/BoosterIndicator.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace tamrik {

void BoosterIndicator::SetSprite(const std::string& sprite) {
    m_sprite = sprite;
    // An empty name is remembered but leaves the image as it was.
    if (sprite.empty()) return;
    if (auto* image = GetComponent<engine::ui::Image>()) image->setSprite(engine::Sprites::Load(sprite));
}

void BoosterIndicator::PlayReminder() {
    engine::GameObject* reminder = Reminder.get();
    if (!reminder) return;
    reminder->SetActive(true);
    // Drops the hide still pending from an earlier call. A repeat at 2 s thus keeps the reminder
    // up until 4.75 s instead of 2.75 s.
    CancelInvoke("HideReminder");
    engine::Ref<engine::GameObject> ref = reminder;
    Invoke("HideReminder", [ref] {
        if (engine::GameObject* r = ref.get()) r->SetActive(false);
    }, kReminderSeconds);
}

}  // namespace tamrik
