/*
 * Keeps one set of counts per level number; Current adds a zeroed set on first use and counts
 * under 0 when there is no playfield.
 */
#include "game/level/offers/offer_tally.h"

#include "engine/core/static_resets.h"
#include "game/level/current_playfield.h"
#include "game/level/packaging_playfield.h"

namespace {

std::map<int, OfferCounts> tallies;
// The bool exists only to run the registration at static initialisation.
const bool tallyResetRegistered = (engine::RegisterStaticReset([] { tallies.clear(); }), true);

} // namespace

OfferCounts& OfferTally::Current() {
    const PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    return tallies[playfield ? playfield->LevelNo() : 0];
}

const std::map<int, OfferCounts>& OfferTally::ByLevel() {
    return tallies;
}
