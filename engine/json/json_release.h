#pragma once
#include "engine/json/json.h"

namespace engine::json {

// Empties a tree from its leaves up, leaving an empty object or array (other values are left as they are).
// The library's own destructor first moves every child of every object and array onto a stack it allocates
// (so that deep trees can't exhaust the call stack); trees this engine builds are at most 100 levels deep,
// and released this way cost a fraction. For the large trees a load or a save builds and drops.
void ReleaseTree(Json& tree);

} // namespace engine::json
