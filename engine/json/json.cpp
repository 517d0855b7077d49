#include "engine/json/json.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/charconv.h"
#include "engine/json/json_quick_parse.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace engine::json {

namespace {
bool HasFieldPath(const std::string& where) {
    return where.find(": ") != std::string::npos;
}

// "[3]", joined from chars: GCC 12's optimiser misjudges a one-letter string literal put before a string
// (std::string's replace path) and warns of a copy larger than memory.
std::string IndexStep(std::size_t index) {
    return '[' + std::to_string(index) + ']';
}

// Deeper nesting than any file of the game needs (levels go five deep) is refused as damage.
constexpr std::size_t MaxDepth = 100;

// nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
std::string WithoutLibraryPrefix(std::string message) {
    if (const auto end = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && end != std::string::npos)
        message.erase(0, end + 2);
    return message;
}

// Follows the member and element path while the text is read again, so a failure names the field it
// happened in ("gridObjects[3].col"). Only run after a parse failed, so a good file pays nothing.
class FieldTracker final : public nlohmann::json_sax<Json> {
public:
    std::string failedAt;
    bool tooDeep = false;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        steps_.back().key = name;
        steps_.back().started = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        constexpr int NumberOutOfRange = 406; // the failing value itself never arrives as an element
        if (error.id == NumberOutOfRange) NextElement();
        failedAt = Path();
        return false;
    }

private:
    struct Step {
        bool isArray = false;
        bool started = false; // an array has seen its first element, an object its first key
        std::size_t index = 0;
        std::string key;
    };
    // An array element about to be read moves the array's index on.
    void NextElement() {
        if (steps_.empty() || !steps_.back().isArray) return;
        if (steps_.back().started) ++steps_.back().index;
        steps_.back().started = true;
    }
    bool Value() {
        NextElement();
        return true;
    }
    bool Open(bool isArray) {
        NextElement();
        if (steps_.size() >= MaxDepth) {
            tooDeep = true;
            failedAt = Path();
            return false;
        }
        steps_.push_back({isArray, false, 0, {}});
        return true;
    }
    bool Close() {
        steps_.pop_back();
        return true;
    }
    std::string Path() const {
        std::string path;
        for (const Step& step : steps_) {
            if (!step.started) break;
            if (step.isArray)
                path += IndexStep(step.index);
            else
                path += (path.empty() ? "" : ".") + step.key;
        }
        return path;
    }
    std::vector<Step> steps_;
};

FieldTracker TrackFailure(std::string_view text) {
    FieldTracker tracker;
    try {
        Json::sax_parse(text.begin(), text.end(), &tracker);
    } catch (const Json::exception&) {
    }
    return tracker;
}

std::string FieldAtFailure(std::string_view text) {
    return TrackFailure(text).failedAt;
}

// Brackets opened and not closed, outside strings, at the deepest point: a cheap scan, so that a hostile
// file can't make the recursive parts of the library (copying, printing) run out of stack.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}
} // namespace

// Built in one allocation: readers build a location for every record they enter.
std::string Field(const std::string& where, std::string_view key) {
    if (where.empty()) return std::string(key);
    const std::string_view separator = HasFieldPath(where) ? "." : ": ";
    std::string at;
    at.reserve(where.size() + separator.size() + key.size());
    at.append(where).append(separator).append(key);
    return at;
}

std::string Element(const std::string& where, std::size_t index) {
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, index);
    const std::string_view separator = where.empty() || HasFieldPath(where) ? "" : ": ";
    std::string at;
    at.reserve(where.size() + separator.size() + 2 + static_cast<std::size_t>(printed.ptr - digits));
    at.append(where).append(separator).append(1, '[').append(digits, printed.ptr).append(1, ']');
    return at;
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

namespace {
// Walks without building any text; the path of the number found is put together on the way back.
bool FindNonFinite(const Json& value, std::vector<std::string>& reversedSteps) {
    if (value.is_number_float()) return !std::isfinite(value.get<double>());
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (FindNonFinite(*it, reversedSteps)) {
                reversedSteps.push_back(it.key());
                return true;
            }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (FindNonFinite(value[i], reversedSteps)) {
                reversedSteps.push_back(IndexStep(i));
                return true;
            }
    }
    return false;
}
} // namespace

std::optional<std::string> FirstNonFiniteNumber(const Json& value, const std::string& where) {
    std::vector<std::string> steps;
    if (!FindNonFinite(value, steps)) return std::nullopt;
    std::string at = where;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        at = step->front() == '[' ? Element(at, std::stoul(step->substr(1))) : Field(at, *step);
    return at;
}

Json ParseFile(std::string_view text, const std::string& where) {
    // The quick parser takes well-formed files; the library judges (and words) the rest.
    if (auto tree = QuickParse(text, MaxDepth)) return std::move(*tree);
    if (NestingDepth(text) > MaxDepth) {
        const FieldTracker tracker = TrackFailure(text);
        if (tracker.tooDeep)
            throw JsonError((tracker.failedAt.empty() ? where : Field(where, tracker.failedAt)) +
                            ": invalid JSON: nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Syntax errors and numbers no double holds (1e999) alike: say where, never let the library's
        // own exception reach a caller that only expects ours.
        const std::string field = FieldAtFailure(text);
        throw JsonError((field.empty() ? where : Field(where, field)) +
                        ": invalid JSON: " + WithoutLibraryPrefix(e.what()));
    }
}

} // namespace engine::json
