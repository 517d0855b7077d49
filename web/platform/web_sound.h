#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/presentation/audio_source_follower.h"

namespace web {

// Makes the engine's audio sources audible through Web Audio, as the desktop's player does through
// SDL_mixer: clips are content/Audio/<name>.wav, a looping source (the music) plays while it is audible,
// a clip once per Play, one-shots as they come. The page's audio runs from the first touch, click or key
// on; until then nothing is started, so the first sounds heard are those of that moment on.
class WebSound final : public engine::AudioVoices {
public:
    explicit WebSound(std::string audioFolder);
    bool ok() const { return open_; }
    void Update();

private:
    bool Running() const override;
    int Play(const std::string& clip, bool loop, float volume) override;
    bool Playing(int voice) const override;
    void Stop(int voice) override;
    void Ended(int voice) override;
    void SetVolume(int voice, float volume) override;

    std::string folder_;
    bool open_ = false;
    engine::AudioSourceFollower follower_;
    std::unordered_set<std::string> missing_;
};

} // namespace web
