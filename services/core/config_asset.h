#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace Kiln::Core {

// Reads a configuration asset into a fresh T, which reads itself with FromJson(json, where). Gives nothing
// when the asset is absent (logging `missingMessage`) or malformed (logging the reading error after
// `logTag`); an asset that exists but does not load gives nothing without a word, as its loader has said why.
template <class T>
std::optional<T> LoadConfigAsset(const char* assetPath, std::string_view missingMessage,
                                 std::string_view logTag) {
    auto& engine = engine::Engine::Current();
    std::optional<engine::json::Json> asset = engine.resources().LoadJson(assetPath);
    if (!asset) {
        if (!engine.resources().Exists(assetPath)) engine.log().Error(missingMessage);
        return std::nullopt;
    }
    try {
        T configuration;
        configuration.FromJson(*asset, assetPath);
        return configuration;
    } catch (const engine::json::JsonError& error) {
        engine.log().Error("{0} {1}", logTag, error.what());
        return std::nullopt;
    }
}

} // namespace Kiln::Core
