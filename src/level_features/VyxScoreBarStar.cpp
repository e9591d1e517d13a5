/*
 * Animates one star through a single tween sequence kept in m_sequence. Playing replaces a
 * sequence that is still running, and resetting drops it and hides the star, so both may be called
 * at any moment.
 */
#include "level_features/VyxScoreBarStar.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "level/LevelSounds.h"

namespace tamrik {

void VyxScoreBarStar::Start() {
    if (WinStar) WinStar->SetActive(false);
}

void VyxScoreBarStar::PlayWinAnimation(int starIndex) {
    LogManager::Debug(LogTags::ScoreBarStar, "Playing star {0}", starIndex);
    static constexpr AudioTag kSounds[] = {AudioTag::UiGameplayStar1, AudioTag::UiGameplayStar2, AudioTag::UiGameplayStar3};
    // The range check guards the array access. The sound comes before the test for the star, so it
    // is heard even when WinStar is missing.
    if (starIndex >= 0 && starIndex < 3) LevelSounds::Play(kSounds[starIndex], PlayMode::Frame);

    engine::GameObject* star = WinStar.get();
    if (!star) return;
    // Two live sequences would both write the star's scale and colour.
    if (m_sequence && m_sequence->IsActive()) m_sequence->Kill();
    star->SetActive(true);
    engine::Transform* tr = star->transform();
    tr->setLocalScale({kStartScale, kStartScale, kStartScale});
    engine::ui::Image* image = star->GetComponent<engine::ui::Image>();
    if (image) image->setColor({1.0f, 1.0f, 1.0f, 0.0f});

    m_sequence = engine::Tweens::NewSequence();
    m_sequence->SetTarget(star);
    if (image) {
        // The tween callbacks hold a Ref and test it, since they run on later frames when the
        // image may be gone.
        engine::Ref<engine::ui::Image> img = image;
        m_sequence->Append(engine::Tweens::To([img] { return img ? img->color() : engine::Color::white(); },
                                              [img](engine::Color c) {
                                                  if (img) img->setColor(c);
                                              },
                                              engine::Color::white(), kFadeSeconds)
                               ->SetEase(engine::TweenEase::OutQuad));
        m_sequence->Join(engine::Tweens::Scale(tr, kSwellScale, kSwellSeconds)->SetEase(engine::TweenEase::OutQuad));
    } else {
        m_sequence->Append(engine::Tweens::Scale(tr, kSwellScale, kSwellSeconds)->SetEase(engine::TweenEase::OutQuad));
    }
    // Times count from the sequence's start: the swell ends at 0.18 s, the settling runs until
    // 0.36 s, and the sparkle at 0.225 s falls early in it.
    m_sequence->Insert(kSwellSeconds, engine::Tweens::Scale(tr, 1.0f, kSettleSeconds)->SetEase(engine::TweenEase::OutQuad));
    engine::Ref<engine::ParticleSystem> particle = Particle;
    m_sequence->InsertCallback(kSparkleAt, [particle] {
        if (particle) particle->Play();
    });
}

void VyxScoreBarStar::ResetStar() {
    if (m_sequence && m_sequence->IsActive()) m_sequence->Kill();
    m_sequence.reset();
    if (WinStar) WinStar->SetActive(false);
    if (Particle) Particle->Stop();
}

}  // namespace tamrik
