/*
 * Keeps counters and flags for plays and clears, plus the unscaled engine time of the latest play.
 */
#include "engine/presentation/particle_effect.h"

#include "engine/core/engine.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    cleared_ = false;
    ++playCount_;
    playedAt_ = Engine::Current().time().unscaledTime;
}

void ParticleEffect::Clear() {
    ++clearCount_;
    cleared_ = true;
}

} // namespace engine
