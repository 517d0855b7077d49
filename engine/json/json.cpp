#include "engine/json/json.h"

#include <charconv>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace engine::json {

namespace {
bool HasFieldPath(const std::string& where) {
    return where.find(": ") != std::string::npos;
}
} // namespace

std::string Field(const std::string& where, std::string_view key) {
    if (where.empty()) return std::string(key);
    return where + (HasFieldPath(where) ? "." : ": ") + std::string(key);
}

std::string Element(const std::string& where, std::size_t index) {
    const std::string step = "[" + std::to_string(index) + "]";
    if (where.empty() || HasFieldPath(where)) return where + step;
    return where + ": " + step;
}

std::string KindName(const Json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number()) return "number";
    return value.type_name();
}

void ThrowKindMismatch(const std::string& where, const char* expected, const Json& got) {
    throw JsonError(where + ": expected " + expected + ", got " + KindName(got));
}

void ThrowOutOfRange(const std::string& where, const std::string& expected, const Json& got) {
    throw JsonError(where + ": expected " + expected + ", got " + got.dump());
}

double FloatForJson(float value) {
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double result = value;
    if (printed.ec == std::errc()) std::from_chars(text, printed.ptr, result);
    return result;
}

Json ParseFile(std::string_view text, const std::string& where) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
        std::string message = e.what();
        if (const auto end = message.find("] ");
            message.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            message.erase(0, end + 2);
        throw JsonError(where + ": invalid JSON: " + message);
    }
}

} // namespace engine::json
