#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/presentation/recent_log.h"

namespace engine {

// An audio source's state; the front end makes it audible. Clips are resource names. Clip lengths are
// not known here, so a played clip counts as playing until it is stopped.
class AudioSource : public Component {
public:
    struct OneShot {
        std::string clip;
        float volumeScale = 1.0f;
        bool muted = false; // the source was muted when it was asked for: nothing was heard
    };

    std::string clip;
    bool mute = false;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;

    void Play();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    int playCount() const { return playCount_; }
    const RecentLog<OneShot>& oneShots() const { return oneShots_; }

private:
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    RecentLog<OneShot> oneShots_;
};

} // namespace engine
