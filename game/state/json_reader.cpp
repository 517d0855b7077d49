/*
 * Fetches a resource's text and logs it whole. The text isn't parsed here, so a returned value may
 * still be malformed JSON.
 */
#include "game/state/json_reader.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"

std::optional<std::string> JsonReader::LoadJsonFromFile(const std::string& fileName) {
    auto& engine = engine::Engine::Current();
    auto text = engine.resources().LoadText(fileName);
    if (!text) {
        engine.log().Error("Cannot find the JSON file in Resources folder.");
        return std::nullopt;
    }
    engine.log().Info("JSON content: {0}", *text);
    return text;
}
