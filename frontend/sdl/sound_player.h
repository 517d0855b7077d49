#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/presentation/audio_source_follower.h"

namespace frontend {

// Makes the engine's audio sources audible through SDL2_mixer. Clips are names of files in content/Audio/
// without the extension ("tap" is content/Audio/tap.wav). Without an audio device the game runs silent.
class SoundPlayer final : public engine::AudioVoices {
public:
    explicit SoundPlayer(std::string contentDir);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool ok() const { return open_; }
    const std::string& error() const { return error_; }
    // Once per drawn frame: starts, stops and mixes what the sources say.
    void Update();

private:
    int Play(const std::string& clip, bool loop, float volume) override;
    bool Playing(int voice) const override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    Mix_Chunk* Clip(const std::string& name);

    std::string contentDir_;
    std::string error_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> clips_;
    engine::AudioSourceFollower follower_;
};

} // namespace frontend
