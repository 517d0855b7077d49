#pragma once
#include "engine/core/component.h"

namespace engine {

// Particle system state; the front end emits while isPlaying().
class ParticleEffect : public Component {
public:
    void Play() {
        playing_ = true;
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    // Removes the particles already emitted; playing goes on if it was on.
    void Clear() { ++clearCount_; }

    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }

private:
    bool playing_ = false;
    int playCount_ = 0;
    int clearCount_ = 0;
};

} // namespace engine
