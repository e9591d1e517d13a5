// The meta features' collection effects, each driven by its caller: a flying star of the star
// collection, a flying coin of a coin celebration, and the view of one treasure-chest reward
// item. The full-screen booster reward overlay is the map's (map/TournamentCelebration.h).
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class TournamentCollectStarScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> StarRenderer;
    engine::Ref<engine::ParticleSystem> ExplodeParticle;
    engine::Ref<engine::ParticleSystem> ExplodeSparkParticle;
    engine::Ref<engine::ParticleSystem> InitialParticle;

    // Earlier stars draw above later ones: the caller passes (stars - index).
    void Init(int sortingOffset);
    void ChangeParticleSorting(const std::string& sortingLayer, int order);
    // The burst; the star goes 2 s later.
    void OnArrive();
};

class TournamentFlyingCoinScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> CoinRenderer;
    engine::SpritePtr CoinSprite1;
    engine::SpritePtr CoinSprite2;
    engine::Ref<engine::ParticleSystem> CoinParticles;

    // A random look: the first sprite three times in ten (tilted 25..69 degrees), else the
    // second (40..149); half the coins mirrored, to the negative angle.
    void Init(int sortingOffset);
    void OnArrive();
    void SelfDestroy();
    float angle() const { return m_angle; }
    bool mirrored() const { return m_mirrored; }

private:
    float m_angle = 0;
    bool m_mirrored = false;
};

class WTCRewardItem : public engine::Component {
public:
    enum class TCRewarType : int { none = 0, superstorm = 1, thunderbolt = 2, shockwave = 4, potion = 16, infinity_lives = 32 };
    struct TCRewardItem {
        TCRewarType type = TCRewarType::none;
        int amount = 0;
    };
    engine::SpritePtr superstormSprite, thunderboltSprite, shockwaweSprite, infinityLivesSprite, infinityLivesSpriteArena,
        potionSprite;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::ui::Text> nameText;

    void SetRewardItemData(const TCRewardItem& item);
    static std::string TypeName(TCRewarType type);
};

}  // namespace tamrik
