#pragma once

// The player's two sound switches, stored as 1/0 under "fxState" and "musicState" (on when missing), and
// the calls that act on every game audio source at once.
class KilnSounds {
public:
    static constexpr const char* FxStateKey = "fxState";
    static constexpr const char* MusicStateKey = "musicState";

    // A missing key reads as on and is stored so.
    static bool fxState();
    static bool musicState();
    // Mutes or unmutes every source of that kind, then stores the switch.
    static void SetFxState(bool on);
    static void SetMusicState(bool on);

    // Every KilnAudioSource in the loaded scenes whose kind matches.
    static void mute(bool isMusic, bool value);
    static void pause();
    static void unPause();
    static void stop(bool isMusic);

private:
    static bool ReadState(const char* key);
    static void WriteState(const char* key, bool on);
};
