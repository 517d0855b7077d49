/*
 * Builds the persistent music object; the AudioSource is added before KilnAudioSource because the
 * wrapper looks it up in Awake, and fadePlay does nothing without it.
 */
#include "game/ui/audio/game_music.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/audio_source.h"
#include "game/level/sound_clips.h"
#include "game/ui/audio/kiln_audio_source.h"

void CreateGameMusic() {
    auto* music = engine::GameObject::Create("Music");
    engine::Engine::Current().DontDestroyOnLoad(music);
    auto* source = music->AddComponent<engine::AudioSource>();
    source->clip = SoundClips::Music;
    source->loop = true;
    music->AddComponent<KilnAudioSource>(true)->fadePlay(1.0f);
}
