/*
 * Wraps the AudioSource found in Awake and passes playback calls on to it. The source is held as a
 * Ref and tested on each call, so a missing source turns calls into no-ops and queries into
 * defaults. The mute flag links this wrapper to the player's switches: enabling can set it, and
 * both fades obey it.
 */
#include "game/ui/audio/kiln_audio_source.h"

#include "engine/core/game_object.h"
#include "engine/presentation/audio_source.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/tweens.h"
#include "game/ui/audio/kiln_sounds.h"

void KilnAudioSource::Awake() {
    _audioSource = gameObject()->GetComponent<engine::AudioSource>();
}

void KilnAudioSource::OnEnable() {
    const bool switchedOn = isMusic ? KilnSounds::musicState() : KilnSounds::fxState();
    if (!switchedOn) SetMute(true);
}

bool KilnAudioSource::isPlaying() const {
    return _audioSource && _audioSource->isPlaying();
}

bool KilnAudioSource::mute() const {
    return _audioSource && _audioSource->mute;
}

// Unmuting only clears the flag: it neither starts playback nor touches the volume.
void KilnAudioSource::SetMute(bool value) {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    if (value) engine::Tweens::Kill(source);
    source->mute = value;
}

// Without a source this answers 1, the neutral pitch.
float KilnAudioSource::pitch() const {
    return _audioSource ? _audioSource->pitch : 1.0f;
}

void KilnAudioSource::SetPitch(float value) {
    if (_audioSource) _audioSource->pitch = value;
}

std::string KilnAudioSource::clip() const {
    return _audioSource ? _audioSource->clip : std::string();
}

void KilnAudioSource::SetClip(const std::string& value) {
    if (_audioSource) _audioSource->clip = value;
}

void KilnAudioSource::play() {
    if (_audioSource) _audioSource->Play();
}

void KilnAudioSource::playOneShot(const std::string& oneShotClip) {
    if (_audioSource) _audioSource->PlayOneShot(oneShotClip);
}

void KilnAudioSource::stop() {
    if (_audioSource) _audioSource->Stop();
}

void KilnAudioSource::pause() {
    if (_audioSource) _audioSource->Pause();
}

void KilnAudioSource::unPause() {
    if (_audioSource) _audioSource->UnPause();
}

void KilnAudioSource::fadePlay(float fadeDuration) {
    engine::AudioSource* source = _audioSource.get();
    if (!source || source->mute) return;
    // Silence comes before Play, so the clip can't be heard at its old volume before the fade
    // begins.
    source->volume = 0.0f;
    source->Play();
    engine::DOFade(source, 1.0f, fadeDuration);
}

void KilnAudioSource::fadeStop(float fadeDuration) {
    engine::AudioSource* source = _audioSource.get();
    if (!source || source->mute) return;
    // The source may be destroyed before the fade ends, so the callback holds a Ref and tests it.
    engine::Ref<engine::AudioSource> ref(source);
    engine::DOFade(source, 0.0f, fadeDuration).OnComplete([ref] {
        if (ref) ref->Stop();
    });
}
