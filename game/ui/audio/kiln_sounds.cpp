/*
 * Stores the two sound switches in the preferences and applies them to the live KilnAudioSource
 * components. Sources are searched for afresh at each call, so there is no registry to maintain.
 * Those enabled later read the stored switch themselves.
 */
#include "game/ui/audio/kiln_sounds.h"

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game/ui/audio/kiln_audio_source.h"

namespace {
std::vector<KilnAudioSource*> AllSources() {
    return engine::Engine::Current().FindObjectsOfType<KilnAudioSource>(true);
}
} // namespace

// The first read of a missing key also writes and saves it. A stored value other than 1 reads as
// off.
bool KilnSounds::ReadState(const char* key) {
    engine::PreferenceStore& prefs = engine::Engine::Current().prefs();
    if (!prefs.HasKey(key)) WriteState(key, true);
    return prefs.GetInt(key, 1) == 1;
}

void KilnSounds::WriteState(const char* key, bool on) {
    engine::PreferenceStore& prefs = engine::Engine::Current().prefs();
    prefs.SetInt(key, on ? 1 : 0);
    // A switch the player flipped survives a crash.
    prefs.Save();
}

bool KilnSounds::fxState() {
    return ReadState(FxStateKey);
}

bool KilnSounds::musicState() {
    return ReadState(MusicStateKey);
}

// The switch says "on" while mute() takes "muted", hence the negation: SetFxState(false) calls
// mute(false, true), which silences the effects and leaves music alone.
void KilnSounds::SetFxState(bool on) {
    mute(false, !on);
    WriteState(FxStateKey, on);
}

void KilnSounds::SetMusicState(bool on) {
    mute(true, !on);
    WriteState(MusicStateKey, on);
}

void KilnSounds::mute(bool isMusic, bool value) {
    for (KilnAudioSource* source : AllSources())
        if (source->isMusic == isMusic) source->SetMute(value);
}

void KilnSounds::pause() {
    for (KilnAudioSource* source : AllSources())
        source->pause();
}

void KilnSounds::unPause() {
    for (KilnAudioSource* source : AllSources())
        source->unPause();
}

void KilnSounds::stop(bool isMusic) {
    for (KilnAudioSource* source : AllSources())
        if (source->isMusic == isMusic) source->stop();
}
