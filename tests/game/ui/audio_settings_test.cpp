/*
 * Checks how the two stored switches, one for effects and one for music, reach the audio sources.
 * A switch acts on sources that exist, and a source made or activated later takes up the state it
 * finds. Each test builds its own engine, since switches and sources both live with it. The last
 * test steps through fades and shows that muting overrules them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/presentation/audio_source.h"
#include "game/ui/audio/kiln_audio_source.h"
#include "game/ui/audio/kiln_sounds.h"

namespace {

KilnAudioSource* MakeSource(bool isMusic, bool active = true) {
    auto* go = engine::GameObject::Create(isMusic ? "music" : "fx");
    // Switched off before the components are added, so that they first wake when a test activates
    // the object.
    if (!active) go->SetActive(false);
    go->AddComponent<engine::AudioSource>()->clip = isMusic ? "Audio/music" : "Audio/tap";
    return go->AddComponent<KilnAudioSource>(isMusic);
}

TEST(AudioSettings, FirstReadStoresBothSwitchesOn) {
    engine::Engine engine;
    // Has to come first: the reads below store the default, after which the key exists.
    EXPECT_FALSE(engine.prefs().HasKey(KilnSounds::FxStateKey));
    EXPECT_TRUE(KilnSounds::fxState());
    EXPECT_TRUE(KilnSounds::musicState());
    // The fallback of -1 tells a stored 1 from a key that is missing.
    EXPECT_EQ(engine.prefs().GetInt(KilnSounds::FxStateKey, -1), 1);
    EXPECT_EQ(engine.prefs().GetInt(KilnSounds::MusicStateKey, -1), 1);
    auto* music = MakeSource(true);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute());
}

TEST(AudioSettings, EffectsSwitchActsOnEveryEffectSourceAndSparesMusic) {
    engine::Engine engine;
    auto* music = MakeSource(true);
    auto* tap = MakeSource(false);
    auto* dock = MakeSource(false);
    auto* later = MakeSource(false, false);

    KilnSounds::SetFxState(false);
    EXPECT_EQ(engine.prefs().GetInt(KilnSounds::FxStateKey, -1), 0);
    EXPECT_TRUE(tap->mute());
    EXPECT_TRUE(dock->mute());
    EXPECT_FALSE(music->mute());

    // This source was asleep when the switch went off, so it must find the state for itself on
    // waking.
    later->gameObject()->SetActive(true);
    EXPECT_TRUE(later->mute());
    auto* created = MakeSource(false);
    EXPECT_TRUE(created->mute());

    KilnSounds::SetFxState(true);
    // Includes the two that were muted late, so they must be reached by later changes as well.
    for (KilnAudioSource* source : {tap, dock, later, created})
        EXPECT_FALSE(source->mute());
}

TEST(AudioSettings, MusicSwitchIsStoredAndMutesMusicMadeLater) {
    engine::Engine engine;
    KilnSounds::SetMusicState(false);
    EXPECT_EQ(engine.prefs().GetInt(KilnSounds::MusicStateKey, -1), 0);
    EXPECT_FALSE(KilnSounds::musicState());
    EXPECT_TRUE(MakeSource(true)->mute());
    EXPECT_FALSE(MakeSource(false)->mute());
}

TEST(AudioSettings, FadesRiseAndStopUnlessMuted) {
    engine::Engine engine;
    auto* music = MakeSource(true);
    music->fadePlay(1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->audioSource()->volume, 0.0f);
    // More frames than the one-second fade should need; the volume has to stop at 1 and not run
    // past it.
    for (int i = 0; i < 70; ++i)
        engine.Step();
    EXPECT_FLOAT_EQ(music->audioSource()->volume, 1.0f);

    music->fadeStop(0.5f);
    for (int i = 0; i < 40; ++i)
        engine.Step();
    EXPECT_FALSE(music->isPlaying());

    // Muting ends a running fade, and a muted source ignores both fades.
    music->fadePlay(1.0f);
    // Muted before a single frame has passed, so the volume is still at the fade's starting value
    // of 0 and has to stay there.
    music->SetMute(true);
    for (int i = 0; i < 70; ++i)
        engine.Step();
    EXPECT_FLOAT_EQ(music->audioSource()->volume, 0.0f);
    music->stop();
    music->fadePlay(1.0f);
    EXPECT_FALSE(music->isPlaying());
    music->play();
    // The frames below outlast this short fade, so a source that obeyed it would have stopped by
    // then.
    music->fadeStop(0.1f);
    for (int i = 0; i < 20; ++i)
        engine.Step();
    EXPECT_TRUE(music->isPlaying());
}

} // namespace
