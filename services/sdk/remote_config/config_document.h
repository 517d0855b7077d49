#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Kiln::Sdk {

// Bounds on a configuration document, so a huge or hostile body can't take the game's memory.
struct ConfigDocumentLimits {
    std::size_t maxBytes = 1024 * 1024;
    std::size_t maxValueBytes = 64 * 1024;
    std::size_t maxKeys = 4096;
};

// A configuration document: one JSON object, key -> value. Values are kept as text, as the remote service
// does; numbers and booleans become their JSON text, nested arrays and objects their JSON text too.
struct ConfigDocument {
    std::map<std::string, std::string> values;
    std::string error; // names the source and the field; empty when the document was read

    bool ok() const { return error.empty(); }
};

// Reads the whole document or nothing: any bad member refuses all of it.
ConfigDocument ParseConfigDocument(std::string_view text, const std::string& where,
                                   const ConfigDocumentLimits& limits);

} // namespace Kiln::Sdk
