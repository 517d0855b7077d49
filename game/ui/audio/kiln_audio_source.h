#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

// The game's wrapper on an audio source: knows whether it plays music or effects, and starts muted when
// that kind is switched off. Needs an engine AudioSource on the same object.
class KilnAudioSource : public engine::Component {
public:
    // Authored; given at creation so the first enable already knows the kind.
    explicit KilnAudioSource(bool isMusic_ = false) : isMusic(isMusic_) {}
    bool isMusic = false;

    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    bool isPlaying() const;
    bool mute() const;
    // Muting first stops a running volume fade.
    void SetMute(bool value);
    float pitch() const;
    void SetPitch(float value);
    std::string clip() const;
    void SetClip(const std::string& value);

    void play();
    void playOneShot(const std::string& oneShotClip);
    void stop();
    void pause();
    void unPause();
    // Both do nothing while muted. fadePlay starts at volume 0 and rises to 1 over the duration (seconds);
    // fadeStop falls to 0 and then stops.
    void fadePlay(float fadeDuration);
    void fadeStop(float fadeDuration);

    void Awake() override;
    // Enabling mutes a source whose kind is switched off; it never unmutes.
    void OnEnable() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
};
