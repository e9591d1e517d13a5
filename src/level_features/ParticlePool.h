// The level's pool of particle effects: a few copies of each effect made ahead, handed out to
// play at a point and taken back by their player when their particles have died.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace tamrik {

class ParticlePlayer;

class ParticlePool : public engine::Component {
public:
    static ParticlePool* Instance() { return s_instance.get(); }

    engine::Template* AnvilHitParticle = nullptr;
    engine::Template* BombExplodeParticle = nullptr;
    engine::Template* ComboCreationParticle = nullptr;
    engine::Template* ComboHintParticle = nullptr;
    engine::Template* DefaultExplosion = nullptr;
    engine::Template* DiscoExplodeParticle = nullptr;
    engine::Template* DiscoRayParticle = nullptr;
    engine::Template* DiscoRayReachedParticle = nullptr;
    engine::Template* DoubleBombExplodeParticle = nullptr;
    engine::Template* RemainingMoveRayParticle = nullptr;
    engine::Template* RemainingMoveReplaceParticle = nullptr;
    engine::Template* RocketAndBombParticle = nullptr;
    engine::Template* SolidColorExplosion = nullptr;
    engine::Template* SpecialItemCreationParticle = nullptr;
    // Made afresh every time (no copies kept).
    engine::Template* SpecialItemPlaceParticle = nullptr;

    uint32_t RandomSeed = 0;
    // Draws of the seed; made on first use.
    std::unique_ptr<RandomSource> random;

    // A copy of the effect at the position, played when asked; its player, or none when the
    // template has no player.
    ParticlePlayer* PlayParticle(engine::Template* tmpl, engine::Vector3 position, bool play);
    // Another copy of the effect a player came from.
    ParticlePlayer* PlayParticle(ParticlePlayer* player, engine::Vector3 position, bool play);
    void CreatePool(engine::Template* tmpl, int count);
    // A new seed each call, one more than the last.
    uint32_t GetRandomSeed();
    static void ResetSelf();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ParticlePool> s_instance;
};

}  // namespace tamrik
