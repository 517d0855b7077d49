#pragma once

// The game's sound clips by name; the front end plays content/Audio/<name>.wav. Names set on templates
// (a truck's, a dock's, a forklift's) use the same folder.
namespace SoundClips {
inline constexpr const char* Music = "music";
inline constexpr const char* TruckArrival = "TruckDrive";
inline constexpr const char* Construction = "construction";
inline constexpr const char* MoneyEarned = "money_earn";
inline constexpr const char* Stacking = "stacking";
inline constexpr const char* Release = "release";
inline constexpr const char* Tap = "tap";
inline constexpr const char* RefusedDrop = "refused_drop";
inline constexpr const char* OfferAppeared = "offer_appear"; // a mascot, the assistant or a money bag
inline constexpr const char* OfferClaimed = "offer_claim";
inline constexpr const char* CoinsPaid = "coins_pay"; // a money bag paid out
} // namespace SoundClips
