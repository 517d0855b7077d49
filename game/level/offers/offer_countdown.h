#pragma once
#include <string>

#include "engine/time/date_time.h"

// The countdown an offer shows while its booster runs, on the engine's clock (the one the booster tracker
// counts on), so it goes on across a save and a restart.
namespace OfferCountdown {
// "MM:SS" under an hour, else "H:MM:SS" (hours not padded); negative spans read as 0.
std::string Format(double seconds);
engine::DateTime Now();
// Seconds from now to the end time (negative once it has passed).
double Remaining(const engine::DateTime& endUtc);
} // namespace OfferCountdown
