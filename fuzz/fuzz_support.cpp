#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"

namespace fuzz {

engine::Engine& FuzzEngine() {
    static engine::Engine* engine = [] {
        auto* made = new engine::Engine(engine::Engine::Options{}); // lives to the end of the process
        made->log().SetConsoleLevel(static_cast<engine::LogLevel>(99));
        return made;
    }();
    return *engine;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Require(bool holds, std::string_view property, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %.*s\ninput (%zu bytes): %.*s\n",
                 static_cast<int>(property.size()), property.data(), input.size(),
                 static_cast<int>(std::min<std::size_t>(input.size(), 2000)), input.data());
    std::abort();
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"saved_game", CheckSavedGame},           {"level", CheckLevel},
        {"map_products", CheckMapAndProducts},    {"item_templates", CheckItemTemplate},
        {"stacking_config", CheckStackingConfig}, {"expression", CheckExpression},
        {"tutorial_state", CheckTutorialState},   {"prefs_file", CheckPreferenceFile},
    };
    return targets;
}

} // namespace fuzz
