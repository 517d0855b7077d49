/*
 * Turns the text of one JSON object into a map of key to text, or into an error with no values.
 * The checks run from cheap to costly: byte size, parsing, top-level kind, key count, then the
 * members one by one. Malformed text is caught as a JsonError and comes back in the same error
 * field as a broken limit.
 */
#include "services/sdk/remote_config/config_document.h"

#include "engine/json/json.h"

namespace Kiln::Sdk {

ConfigDocument ParseConfigDocument(std::string_view text, const std::string& where,
                                   const ConfigDocumentLimits& limits) {
    namespace json = engine::json;
    ConfigDocument document;
    if (text.size() > limits.maxBytes) {
        document.error = where + ": the document holds " + std::to_string(text.size()) +
                         " bytes, more than the limit of " + std::to_string(limits.maxBytes);
        return document;
    }
    json::Json root;
    try {
        root = json::ParseFile(text, where);
    } catch (const json::JsonError& error) {
        document.error = error.what();
        return document;
    }
    if (!root.is_object()) {
        document.error = where + ": expected an object of keys and values, got " + json::KindName(root);
        return document;
    }
    if (root.size() > limits.maxKeys) {
        document.error = where + ": " + std::to_string(root.size()) + " keys, more than the limit of " +
                         std::to_string(limits.maxKeys);
        return document;
    }
    for (const auto& [key, value] : root.items()) {
        const std::string field = json::Field(where, key);
        if (value.is_null()) {
            document.error = field + ": expected a text, number or boolean, got null";
            break;
        }
        // A string is kept without its JSON quotes; other kinds are dumped, so [1,2] stays [1,2].
        // The limit below measures this kept text, and a size equal to it passes.
        std::string textValue = value.is_string() ? value.get<std::string>() : value.dump();
        if (textValue.size() > limits.maxValueBytes) {
            document.error = field + ": a value of " + std::to_string(textValue.size()) +
                             " bytes, more than the limit of " + std::to_string(limits.maxValueBytes);
            break;
        }
        document.values[key] = std::move(textValue);
    }
    // Members stored before the bad one was met must go too, or a failed document would hand over
    // half its values.
    if (!document.ok()) document.values.clear();
    return document;
}

} // namespace Kiln::Sdk
