#pragma once
#include <string>
#include <vector>

namespace fuzz {

// Starting inputs for a target, made from the shipped content (level files, the map, products, item
// templates, the stacking configuration, a saved game of the first level, a preference file written by the
// store) and a few hand-written expressions and tutorial states. The fuzz run starts from these and the
// tests replay them.
std::vector<std::string> SeedInputs(const std::string& target);

} // namespace fuzz
