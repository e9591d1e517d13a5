/*
 * Play sets the flag that makes Update watch the effect, and Finish is the single exit where the
 * copy is recycled or destroyed.
 */
#include "level_features/ParticlePlayer.h"

#include "core/SlowCheckTime.h"
#include "core/pool/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace tamrik {

void ParticlePlayer::Play() {
    isPlaying = true;
    if (engine::ParticleSystem* ps = MainParticle.get()) ps->Play();
}

void ParticlePlayer::PlayWithoutParent() {
    if (engine::ParticleSystem* ps = MainParticle.get()) ps->transform()->SetParent(nullptr, true);
    Play();
}

void ParticlePlayer::Update() {
    if (SlowCheckTime::ShouldPass()) return;
    if (isPlaying) CheckFinished();
}

void ParticlePlayer::CheckFinished() {
    // A missing particle system counts as finished, so the copy does not linger.
    engine::ParticleSystem* ps = MainParticle.get();
    // Stopped emitting is not finished: the effect lasts while particles still show.
    if (!ps || !ps->IsAlive()) Finish();
}

void ParticlePlayer::StopEmitting() {
    if (engine::ParticleSystem* ps = MainParticle.get()) ps->Stop();
}

void ParticlePlayer::SoftStop() {
    // isPlaying stays true, so Update goes on watching until the last particle dies.
    if (isPlaying) StopEmitting();
}

void ParticlePlayer::HardStop() {
    // Finish clears the flag on a pooled copy, so a second HardStop cannot recycle it twice.
    if (!isPlaying) return;
    StopEmitting();
    Finish();
}

void ParticlePlayer::Finish() {
    if (!CreatedFromPool) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // A recycled copy is reused, so leftover particles and elapsed time must not reach its next
    // play.
    if (engine::ParticleSystem* ps = MainParticle.get()) {
        ps->Clear();
        ps->setTime(0.0f);
    }
    isPlaying = false;
    transform()->SetParent(nullptr, true);
    ObjectPoolExtensions::Recycle(gameObject());
}

}  // namespace tamrik
