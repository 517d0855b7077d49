// A level file: reading it never crashes, a level that reads writes back to a text that reads to the same
// text, and every content check runs on it without overflowing or allocating past the grid bounds.
#include <exception>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "fuzz/fuzz_support.h"
#include "game/content/level_checks.h"
#include "game/content/route_checks.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/state/level_data.h"

namespace fuzz {

int CheckLevel(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    static const GridObjectTemplateFolder templates = [&] {
        GridObjectTemplateFolder folder = LoadGridObjectTemplateDescs(engine.resources());
        RegisterGridObjectTemplates(folder);
        return folder;
    }();
    static const ProductDefinitionFiles products;
    const std::string_view input = Text(data, size);
    LevelDataPtr level;
    try {
        level = LevelData::FromText(input, "Levels/fuzz");
    } catch (const std::exception&) {
        return 0; // refused with a message: the content checks report it
    }
    const std::string text = engine::json::ToJsonValue(*level).dump();
    LevelDataPtr again;
    try {
        again = LevelData::FromText(text, "Levels/fuzz");
    } catch (const std::exception& error) {
        Require(false, std::string("a level that read writes back readably: ") + error.what(), input);
    }
    Require(engine::json::ToJsonValue(*again).dump() == text, "a level writes back to the same text", input);

    std::vector<std::string> problems;
    const LevelCheckContext context{"Levels/fuzz", products, 1, problems};
    try {
        CheckLevelTypeNames(engine::json::ParseFile(input, "Levels/fuzz"), context);
    } catch (const std::exception&) {
    }
    CheckLevelRecords(*level, context);
    CheckGridObjectTemplateNames(*level, "Levels/fuzz");
    CheckLevelRoutes(*level, "Levels/fuzz", templates.descs);
    return 0;
}

} // namespace fuzz
