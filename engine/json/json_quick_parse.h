#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/json/json.h"

namespace engine::json {

// Parses JSON text straight into a tree, several times faster than the library's parser, building exactly
// the tree the library builds. Empty for any text it does not take: syntax errors, but also what it leaves
// to the library (\u escapes, nesting deeper than `maxDepth`, a member named twice, numbers no double
// holds), so a caller that gets nothing asks the library for its verdict and its message.
std::optional<Json> QuickParse(std::string_view text, std::size_t maxDepth);

// Equal as the library compares, and every value of the same kind: the library calls 1 and 1.0 (or an
// unsigned and a signed 1) equal, but readers tell them apart.
bool SameKindsAndValues(const Json& a, const Json& b);

} // namespace engine::json
