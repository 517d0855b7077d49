/*
 * Loads the configuration text, parses it and fills an FTUEConfig, turning a missing resource or a
 * thrown error into an empty result with a message.
 */
#include "tutorial/game_tutorials/ftue_config_asset.h"

#include <exception>

#include "engine/resources/resources.h"

namespace Kiln::FTUE {

std::optional<FTUEConfig> LoadFTUEConfig(engine::Resources& resources, const std::string& resourcePath,
                                         std::string& error) {
    const auto text = resources.LoadText(resourcePath);
    if (!text) {
        error = resourcePath + ": missing";
        return std::nullopt;
    }
    try {
        const Json parsed = engine::json::ParseFile(*text, resourcePath);
        // Throwing sends a wrong top level, such as an array, through the same catch as a syntax
        // or field error.
        if (!parsed.is_object())
            throw JsonError(resourcePath + ": expected object, got " + engine::json::KindName(parsed));
        FTUEConfig config;
        config.FromJson(parsed, resourcePath);
        return config;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace Kiln::FTUE
