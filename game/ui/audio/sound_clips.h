#pragma once

// The game's sound clips, as resource names under content/ (the front end plays content/<name>.wav).
namespace SoundClips {
inline constexpr const char* Music = "Audio/music";
inline constexpr const char* TruckArrival = "Audio/truck_arrival";
inline constexpr const char* CratePacked = "Audio/crate_packed";
inline constexpr const char* Money = "Audio/money";
inline constexpr const char* Tap = "Audio/tap";
inline constexpr const char* RefusedDrop = "Audio/refused_drop";
} // namespace SoundClips
