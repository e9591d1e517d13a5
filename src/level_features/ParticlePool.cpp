/*
 * Awake fills the pool with copies of each effect, and PlayParticle spawns one and marks it so
 * that its player later recycles it instead of destroying it.
 */
#include "level_features/ParticlePool.h"

#include "core/pool/ObjectPool.h"
#include "engine/GameObject.h"
#include "level_features/ParticlePlayer.h"

namespace tamrik {

void ParticlePool::Awake() {
    s_instance = this;
    // A source set before Awake is kept and used for the seed.
    if (!random) random = std::make_unique<Random>();
    RandomSeed = static_cast<uint32_t>(random->Next(0, 2000000000));
    CreatePool(AnvilHitParticle, 1);
    CreatePool(BombExplodeParticle, 10);
    CreatePool(ComboCreationParticle, 2);
    CreatePool(ComboHintParticle, 4);
    CreatePool(DefaultExplosion, 10);
    CreatePool(DiscoExplodeParticle, 2);
    CreatePool(DiscoRayParticle, 10);
    CreatePool(DiscoRayReachedParticle, 2);
    CreatePool(DoubleBombExplodeParticle, 2);
    CreatePool(RemainingMoveRayParticle, 10);
    CreatePool(RemainingMoveReplaceParticle, 10);
    CreatePool(RocketAndBombParticle, 1);
    CreatePool(SolidColorExplosion, 50);
    CreatePool(SpecialItemCreationParticle, 5);
}

void ParticlePool::OnDestroy() { ResetSelf(); }

void ParticlePool::ResetSelf() { s_instance = nullptr; }

void ParticlePool::CreatePool(engine::Template* tmpl, int count) {
    // An effect with no template assigned is skipped, so a scene may leave some unset.
    if (tmpl) ObjectPoolExtensions::CreatePool(tmpl, count);
}

ParticlePlayer* ParticlePool::PlayParticle(engine::Template* tmpl, engine::Vector3 position, bool play) {
    if (!tmpl) return nullptr;
    engine::GameObject* copy = ObjectPoolExtensions::Spawn(tmpl, position);
    auto* player = copy ? copy->GetComponent<ParticlePlayer>() : nullptr;
    if (!player) return nullptr;
    // Both marks go on before Play: ParticlePlayer::Finish destroys a copy that lacks the first,
    // and the overload below needs the second to find the template. With play false the copy stays
    // until its caller plays it, since Update ignores a player that is not playing.
    player->CreatedFromPool = true;
    player->sourceTemplate = tmpl;
    if (play) player->Play();
    return player;
}

ParticlePlayer* ParticlePool::PlayParticle(ParticlePlayer* player, engine::Vector3 position, bool play) {
    return player ? PlayParticle(player->sourceTemplate, position, play) : nullptr;
}

// The step comes before the return: a RandomSeed of 41 gives 42, then 43.
uint32_t ParticlePool::GetRandomSeed() { return ++RandomSeed; }

}  // namespace tamrik
