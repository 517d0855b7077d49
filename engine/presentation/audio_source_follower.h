#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// A sound device's voices as the follower drives them; a voice is a positive id, 0 for none.
class AudioVoices {
public:
    virtual ~AudioVoices() = default;
    // False while the device cannot sound yet (a page before its first touch): nothing is started.
    virtual bool Running() const { return true; }
    virtual int Play(const std::string& clip, bool loop, float volume) = 0;
    virtual bool Playing(int voice) const = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // A voice that ended by itself and is no longer the source's (its channel may serve another clip now).
    virtual void Ended(int /*voice*/) {}
};

// Makes the engine's audio sources audible on a device: a looping source (the music) plays while it is
// audible, a clip once per Play, one-shots as they come; a source gone or muted is stopped.
class AudioSourceFollower {
public:
    // Once per drawn frame.
    void Update(AudioVoices& voices);

private:
    struct Tracked {
        int voice = 0;
        int playCount = 0;
        std::uint64_t oneShots = 0;
        bool seen = false;
    };
    std::unordered_map<std::uint64_t, Tracked> sources_;
};

} // namespace engine
