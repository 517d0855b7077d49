#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::json {

// Keeps members in insertion order, so written files list them as the records declare them.
using Json = nlohmann::ordered_json;

// A file or record that can't be read; the message names the file and the field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Locations in messages read "<file>: <field path>", e.g. "Levels/level1: gridObjects[3].col".
// `where` is a file name alone or a file name with a field path; these append one step.
std::string Field(const std::string& where, std::string_view key);
std::string Element(const std::string& where, std::size_t index);

// The JSON kind of a value as messages name it: "null", "boolean", "integer", "number", "string", ...
std::string KindName(const Json& value);

// The location of the first NaN or infinity in `value` ("<where>: a.b[2]"), which JSON text can't hold;
// empty when every number is finite.
std::optional<std::string> FirstNonFiniteNumber(const Json& value, const std::string& where);

// Parses a whole text; a syntax error, a number no double holds or nesting deeper than 100 levels becomes
// a JsonError naming `where`, the field it happened in, and the line and column.
Json ParseFile(std::string_view text, const std::string& where);

} // namespace engine::json
