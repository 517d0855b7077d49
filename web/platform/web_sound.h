#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace web {

// Makes the engine's audio sources audible through Web Audio, as the desktop's player does through
// SDL_mixer: clips are content/Audio/<name>.wav, a looping source (the music) plays while it is audible,
// a clip once per Play, one-shots as they come. The page's audio runs from the first touch, click or key
// on; until then nothing is started, so the first sounds heard are those of that moment on.
class WebSound {
public:
    explicit WebSound(std::string audioFolder);
    bool ok() const { return open_; }
    void Update();

private:
    struct Tracked {
        int voice = 0;
        int playCount = 0;
        std::uint64_t oneShots = 0;
        bool seen = false;
    };
    int Play(const std::string& clip, bool loop, float volume);

    std::string folder_;
    bool open_ = false;
    std::unordered_map<std::uint64_t, Tracked> sources_;
    std::unordered_set<std::string> missing_;
};

} // namespace web
