#pragma once

// The tutorial data flags the offers read and write: set once the free claim of each has been used.
namespace OfferKeys {
inline constexpr const char* MovableFreeGiven = "movable_free_given";
inline constexpr const char* ParkingFreeGiven = "parking_free_given";
} // namespace OfferKeys
