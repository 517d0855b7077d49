// The stacking configuration: reading never crashes, what reads has the positive durations and speeds the
// item flights divide by, and it writes back to a text that reads to the same text.
#include <exception>

#include "engine/json/json_write.h"
#include "fuzz/fuzz_support.h"
#include "game/items/stacking_config.h"

namespace fuzz {

using Kiln::Idle::ItemVisualization::StackingConfig;

int CheckStackingConfig(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Text(data, size);
    StackingConfig config;
    try {
        const engine::json::Json parsed = engine::json::ParseFile(input, "Data/StackingConfig");
        if (!parsed.is_object()) return 0;
        config.FromJson(parsed, "Data/StackingConfig");
    } catch (const std::exception&) {
        return 0;
    }
    Require(config.AnimDuration > 0.0f && config.MaxSpeed > 0.0f, "durations and speeds are positive", input);
    const std::string text = engine::json::ToJsonValue(config).dump();
    StackingConfig again;
    try {
        again.FromJson(engine::json::ParseFile(text, "Data/StackingConfig"), "Data/StackingConfig");
    } catch (const std::exception& error) {
        Require(false, std::string("what read writes back readably: ") + error.what(), input);
    }
    Require(engine::json::ToJsonValue(again).dump() == text, "what read writes back to the same text", input);
    return 0;
}

} // namespace fuzz
