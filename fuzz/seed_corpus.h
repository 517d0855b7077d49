#pragma once
#include <string>
#include <vector>

namespace fuzz {

// Starting inputs for a target, made from the shipped content (level files, the map, products, item
// templates, the stacking configuration, the UI layouts, the service assets and configurations, the
// grid-object and actor templates, a saved game of the first level, a preference file written by the store,
// remote documents of the shipped remote keys), lines written by an analytics stand-in, and a few
// hand-written expressions, tutorial states and tapes. The fuzz run starts from these and the tests replay
// them.
std::vector<std::string> SeedInputs(const std::string& target);

} // namespace fuzz
