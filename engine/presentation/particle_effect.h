#pragma once
#include "engine/core/component.h"

namespace engine {

// Particle system state; the front end draws one burst per Play, aged on the engine's unscaled clock
// from playedAt(), so any frame drawn at the same engine time shows the same particles.
class ParticleEffect : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    // Removes the particles already emitted; playing goes on if it was on.
    void Clear();

    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }
    // The engine's unscaled time of the last Play.
    double playedAt() const { return playedAt_; }
    // The last burst was cleared away and nothing has played since.
    bool cleared() const { return cleared_; }

private:
    bool playing_ = false;
    bool cleared_ = false;
    int playCount_ = 0;
    int clearCount_ = 0;
    double playedAt_ = 0.0;
};

} // namespace engine
