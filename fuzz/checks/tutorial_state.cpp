// The tutorial's stored state (its variables, or its list of actions in progress; the first byte picks
// which): reading never crashes, and what reads writes back to a text that reads to the same text.
#include <exception>
#include <vector>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "fuzz/fuzz_support.h"
#include "tutorial/scripted/action_progress.h"
#include "tutorial/scripted/kiln_expression_context.h"

namespace fuzz {

namespace {
template <class Value>
void RoundTrip(const Value& first, std::string_view input, const std::string& where) {
    const std::string text = engine::json::ToJsonValue(first).dump();
    Value second;
    try {
        engine::json::ReadValue(engine::json::ParseFile(text, where), second, where);
    } catch (const std::exception& error) {
        Require(false, std::string("what read writes back readably: ") + error.what(), input);
    }
    Require(engine::json::ToJsonValue(second).dump() == text, "what read writes back to the same text",
            input);
}
} // namespace

int CheckTutorialState(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzEngine();
    const std::string_view input = Text(data + 1, size - 1);
    try {
        const engine::json::Json parsed = engine::json::ParseFile(input, "fuzz");
        if (data[0] % 2 == 0) {
            Kiln::FTUE::KilnExpressionContext context;
            engine::json::ReadValue(parsed, context, "kiln-ftue-context");
            context.Initialize(); // rebuilds the variables from their texts
            RoundTrip(context, input, "kiln-ftue-context");
        } else {
            std::vector<Kiln::FTUE::ActionProgress> ongoing;
            engine::json::ReadValue(parsed, ongoing, "kiln-ftue-ongoing");
            RoundTrip(ongoing, input, "kiln-ftue-ongoing");
        }
    } catch (const engine::json::JsonError&) {
    }
    return 0;
}

} // namespace fuzz
