/*
 * Binds three animation events to this component when it wakes and unbinds them when it is
 * destroyed, keeping the handler ids in between.
 */
#include "level_features/WdestroyMeAnim.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"

namespace tamrik {

namespace {
bool EndsWith(const std::string& text, const std::string& ending) {
    // The length check comes first because the unsigned subtraction would wrap for a longer
    // ending. For "VaduvorTPout" and "TPout" it compares the 5 characters from position 7.
    return ending.size() <= text.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}
}  // namespace

void WdestroyMeAnim::Awake() {
    m_animator = GetComponent<engine::Animator>();
    engine::Animator* animator = m_animator.get();
    if (!animator) return;
    m_handlers[0] = animator->AddEventHandler("TurnOffAnimator", std::function<void()>([this] { TurnOffAnimator(); }));
    m_handlers[1] = animator->AddEventHandler("DestroyMeAnim", std::function<void()>([this] { DestroyMeAnim(); }));
    m_handlers[2] = animator->AddEventHandler(
        "PlaySoundClip", [this](const engine::AnimationEvent& e) { PlaySoundClip(e.stringParameter); });
}

void WdestroyMeAnim::OnDestroy() {
    // The handlers capture this component, so they must not stay on an animator that outlives it.
    if (engine::Animator* animator = m_animator.get())
        for (int id : m_handlers) animator->RemoveEventHandler(id);
}

void WdestroyMeAnim::TurnOffAnimator() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->setEnabled(false);
}

void WdestroyMeAnim::DestroyMeAnim() {
    if (!tutorial) engine::Object::Destroy(gameObject());
}

void WdestroyMeAnim::PlaySoundClip(const std::string& name) {
    // The event's text is the ending here, not the full text: "TPout" plays the sound, "Vaduvor"
    // does not.
    if (EndsWith("VaduvorTPout", name)) LevelSounds::Play(AudioTag::VaduvorTPout, PlayMode::Frame);
}

}  // namespace tamrik
