#include "engine/presentation/audio_source.h"

namespace engine {

void AudioSource::Play() {
    playing_ = true; // restarts from the beginning, also out of a pause
    paused_ = false;
    ++playCount_;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    oneShots_.Add({oneShotClip, volumeScale, mute});
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

} // namespace engine
