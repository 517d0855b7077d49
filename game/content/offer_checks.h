#pragma once
#include <string>
#include <vector>

#include "game/content/content_validator.h"

namespace engine {
class Resources;
}

// The offers' files (the mascot, the money bag, their places) and what the levels owe them: every level
// with mascots offers each of its products' mascot booster, whose first effect names that product, and a
// level's first booster is the parking assistant's. One report per offers file; level problems are
// reported under the level.
std::vector<FileReport> CheckOfferContent(engine::Resources& resources,
                                          const std::vector<std::string>& levelNames);
