/*
 * Sets up and finishes the flying star and coin effects, and fills the view of one chest reward. A
 * flying object gets Init once, is moved by its caller, and gets OnArrive on landing. OnArrive
 * hides the sprite but leaves the game object alive for a while, because the particle systems it
 * has just started need time to play. References are tested before use, so an unset one skips its
 * step.
 */
#include "meta/tournament/RewardEffects.h"

#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/EnumNames.h"

namespace tamrik {

void TournamentCollectStarScript::Init(int sortingOffset) {
    if (StarRenderer) StarRenderer->setSortingOrder(StarRenderer->sortingOrder() + sortingOffset);
    if (InitialParticle) InitialParticle->Play();
}

void TournamentCollectStarScript::ChangeParticleSorting(const std::string& sortingLayer, int order) {
    if (ExplodeParticle) {
        ExplodeParticle->setSortingLayerName(sortingLayer);
        ExplodeParticle->setSortingOrder(order);
    }
    // One order higher on the same layer, so the sparks draw over the explosion.
    if (ExplodeSparkParticle) {
        ExplodeSparkParticle->setSortingLayerName(sortingLayer);
        ExplodeSparkParticle->setSortingOrder(order + 1);
    }
}

void TournamentCollectStarScript::OnArrive() {
    if (ExplodeParticle) ExplodeParticle->Play();
    if (StarRenderer) StarRenderer->setEnabled(false);
    engine::Object::Destroy(gameObject(), 2.0f);
}

void TournamentFlyingCoinScript::Init(int sortingOffset) {
    const bool first = Statistics::NextFloat() < 0.3f;
    m_mirrored = Statistics::Next(2) == 0;
    const int degrees = first ? 25 + Statistics::Next(45) : 40 + Statistics::Next(110);
    m_angle = float(m_mirrored ? -degrees : degrees);
    // The angle and the mirror flag are set by now, so angle() and mirrored() answer even when
    // there is no renderer.
    if (!CoinRenderer) return;
    CoinRenderer->setSprite(first ? CoinSprite1 : CoinSprite2);
    engine::Transform* t = CoinRenderer->transform();
    if (m_mirrored) {
        // Flips the sprite by negating its present x scale, which keeps its size. A mirrored 50
        // degree coin ends with angle -50. A second Init could flip it back and would add the
        // sorting offset again.
        const engine::Vector3 s = t->localScale();
        t->setLocalScale({-s.x, s.y, s.z});
    }
    t->setLocalEulerAngles({0, 0, m_angle});
    CoinRenderer->setSortingOrder(CoinRenderer->sortingOrder() + sortingOffset);
}

void TournamentFlyingCoinScript::OnArrive() {
    if (CoinRenderer) CoinRenderer->setEnabled(false);
    if (CoinParticles) CoinParticles->Play();
    Invoke("SelfDestroy", [this] { SelfDestroy(); }, 2.0f);
}

void TournamentFlyingCoinScript::SelfDestroy() { engine::Object::Destroy(gameObject()); }

namespace {
constexpr engine::EnumName<WTCRewardItem::TCRewarType> kRewardTypeNames[] = {
    {WTCRewardItem::TCRewarType::superstorm, "superstorm"},
    {WTCRewardItem::TCRewarType::thunderbolt, "thunderbolt"},
    {WTCRewardItem::TCRewarType::shockwave, "shockwave"},
    {WTCRewardItem::TCRewarType::potion, "potion"},
    {WTCRewardItem::TCRewarType::infinity_lives, "infinity_lives"},
};
}  // namespace

std::string WTCRewardItem::TypeName(TCRewarType type) { return engine::NameOf(kRewardTypeNames, type, ""); }

void WTCRewardItem::SetRewardItemData(const TCRewardItem& item) {
    if (image) {
        switch (item.type) {
            case TCRewarType::superstorm: image->setSprite(superstormSprite); break;
            case TCRewarType::thunderbolt: image->setSprite(thunderboltSprite); break;
            case TCRewarType::shockwave: image->setSprite(shockwaweSprite); break;
            case TCRewarType::potion:
                image->setSprite(potionSprite);
                engine::ui::RectOf(image->gameObject())->setSizeDelta({340, 340});
                break;
            case TCRewarType::infinity_lives: image->setSprite(infinityLivesSprite); break;
            // Leaves the picture as it was; the amount text below is still written.
            case TCRewarType::none: break;
        }
    }
    const std::string name = TypeName(item.type);
    if (nameText) nameText->setText(name.empty() ? "" : WLocalization::Get(name));
    // Unlimited lives read as a number followed by the localized minutes word; other types read as
    // a count, so 3 gives "x3".
    if (amountText)
        amountText->setText(item.type == TCRewarType::infinity_lives
                                ? std::to_string(item.amount) + WLocalization::Get("minutes")
                                : "x" + std::to_string(item.amount));
}

}  // namespace tamrik
