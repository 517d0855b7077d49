/*
 * Tests the checks that grid objects name registered templates and that trucks and forklifts can
 * reach the action nodes meant for them. Most tests load a shipped level as JSON, damage it in
 * memory, turn it into level data and compare the problem lines. The last test builds a tiny level
 * by hand so that its routes can be followed on paper. No file on disk is changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/content/route_checks.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/state/game_manager_settings.h"

namespace {

using engine::json::Json;

class ContentChecksTest : public ::testing::Test {
protected:
    // The name checks compare against registered templates, so the game's own have to be
    // registered before any test body runs.
    ContentChecksTest() { RegisterGridObjectTemplates(); }

    Json ShippedLevel(const std::string& name) {
        const auto text = engine_.resources().LoadText("Levels/" + name);
        // An EXPECT, since a fatal assertion can't be used in a function that returns a value.
        // With a missing file the test is marked as failed and carries on with an empty object.
        EXPECT_TRUE(text.has_value()) << name;
        return engine::json::ParseFile(text.value_or("{}"), name);
    }
    // Goes through text, so an edited level is read the same way as a level file. The name given
    // here is only the reader's; the checks take their own label for the problem lines.
    static LevelDataPtr Read(const Json& json) { return LevelData::FromText(json.dump(), "Levels/broken"); }
    // The first record carrying a node of `type`, and that node's cell.
    static bool FindNode(const Json& level, int type, std::size_t& record, int& row, int& col) {
        // Every record passed on the way must have an actionNodes list, so search before adding
        // records without one. The outputs are left alone when nothing is found.
        const Json& records = level["gridObjects"];
        for (std::size_t i = 0; i < records.size(); ++i)
            for (const Json& node : records[i]["actionNodes"])
                if (node["actionType"] == type) {
                    record = i;
                    // offsetX counts rows and offsetY counts columns: a record at row 30 with
                    // offsetX 2 has its node at row 32.
                    row = records[i]["row"].get<int>() + node["offsetX"].get<int>();
                    col = records[i]["col"].get<int>() + node["offsetY"].get<int>();
                    return true;
                }
        return false;
    }
    static Json Wall(int row, int col) {
        // The empty actionNodes list means a wall blocks its cell without adding a node that would
        // need a route of its own.
        return Json{{"col", col},          {"row", row},           {"actionNodes", Json::array()},
                    {"isWalkable", false}, {"prefabName", "Wall"}, {"gridObjectType", 0}};
    }
    static bool Has(const std::vector<std::string>& problems, const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine_;
};

TEST_F(ContentChecksTest, ShippedLevelsNameRegisteredTemplatesAndHaveEveryRoute) {
    const std::vector<std::string> problems =
        CheckPlayfieldContent(engine_.resources(), GameManagerSettings{}.levelDataNames);
    // Each problem becomes its own failure, so one run shows them all.
    for (const auto& problem : problems)
        ADD_FAILURE() << problem;
}

TEST_F(ContentChecksTest, AnUnknownTemplateNameIsReportedWithTheRecordAndTheName) {
    Json level = ShippedLevel("level1");
    std::size_t dock = 0;
    int row = 0, col = 0;
    ASSERT_TRUE(FindNode(level, static_cast<int>(ActionType::TruckArriveWithHelperNode), dock, row, col));
    level["gridObjects"][dock]["prefabName"] = "Dok";
    // A spawn record names no template and needs none.
    level["gridObjects"].push_back(Json{{"col", 0}, {"row", 0}, {"prefabName", ""}, {"gridObjectType", 2}});

    const auto problems = CheckGridObjectTemplateNames(*Read(level), "Levels/level1");
    // Exactly one problem: the misspelt dock is reported and the nameless spawn record is not. An
    // ASSERT, because the next check reads entry 0.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Levels/level1: gridObjects[" + std::to_string(dock) +
                               "] (prefabName 'Dok'): no such template");
}

TEST_F(ContentChecksTest, BlockedParkingAndDeliveryNodesAreReportedWithTheRoutesTheyLose) {
    Json level = ShippedLevel("level1");
    std::size_t dock = 0, delivery = 0;
    int parkRow = 0, parkCol = 0, deliverRow = 0, deliverCol = 0;
    ASSERT_TRUE(
        FindNode(level, static_cast<int>(ActionType::TruckArriveWithHelperNode), dock, parkRow, parkCol));
    ASSERT_TRUE(FindNode(level, static_cast<int>(ActionType::ForkliftDeliverActionNode), delivery, deliverRow,
                         deliverCol));
    const auto templates = LoadGridObjectTemplateDescs(engine_.resources()).descs;
    // The undamaged level must give no problem first, so whatever shows up later comes from the
    // walls added below.
    ASSERT_TRUE(CheckLevelRoutes(*Read(level), "Levels/level1", templates).empty());

    // The parking cell itself blocked; the delivery cell walled in on all eight sides.
    level["gridObjects"].push_back(Wall(parkRow, parkCol));
    // Leaves out the middle of the 3 by 3 block, so 8 walls are added and the delivery cell stays
    // walkable. That is why its message has no "not walkable" while the parking message does.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr != 0 || dc != 0) level["gridObjects"].push_back(Wall(deliverRow + dr, deliverCol + dc));

    const auto problems = CheckLevelRoutes(*Read(level), "Levels/level1", templates);
    // FindNode returns the record but not the node's place in it, so the [1] here and the [0] for
    // the delivery node follow the order in the shipped level.
    const std::string parking = "Levels/level1: gridObjects[" + std::to_string(dock) +
                                "].actionNodes[1] (TruckArriveWithHelperNode at row " +
                                std::to_string(parkRow) + ", col " + std::to_string(parkCol) +
                                ", not walkable): no route from ";
    EXPECT_TRUE(Has(problems, parking + "the entry cell (row 34, col 6)"));
    // Starting points that fail are listed one after another, so a forklift wrongly included would
    // follow the entry cell after a comma.
    EXPECT_FALSE(Has(problems, parking + "the entry cell (row 34, col 6), forklift"))
        << "forklifts never drive to the trucks' parking places";
    const std::string deliveryLine = "Levels/level1: gridObjects[" + std::to_string(delivery) +
                                     "].actionNodes[0] (ForkliftDeliverActionNode at row " +
                                     std::to_string(deliverRow) + ", col " + std::to_string(deliverCol) +
                                     "): no route from forklift spawn gridObjects[";
    EXPECT_TRUE(Has(problems, deliveryLine));
    EXPECT_FALSE(Has(problems, "ForkliftDeliverActionNode at row " + std::to_string(deliverRow) + ", col " +
                                   std::to_string(deliverCol) + "): no route from the entry cell"))
        << "deliveries are only the forklifts' concern";
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix of every line.
    for (const auto& p : problems)
        EXPECT_EQ(p.rfind("Levels/level1: gridObjects[", 0), 0u) << p;
}

TEST_F(ContentChecksTest, TemplateNodesAreCheckedAtTheirOffsetFromTheRecord) {
    // 5 x 5, forklift at (0, 0); a packaging table whose template node sits one row below it.
    LevelData level(5, 5, nullptr);
    auto spawn = std::make_shared<GridObjectData>(0, 0, 1, 1);
    spawn->gridObjectType = GridObjectType::ForkliftEmployee;
    // Column comes before row in these arguments: the table stands at row 1, column 2, and the
    // node one row below it at row 2, column 2.
    auto table = std::make_shared<GridObjectData>(2, 1, 1, 1);
    table->prefabName = "Station";
    // The table blocks its own cell, so the route has to end on the free cell below it. A check
    // that ignored the offset would look at the wrong cell.
    table->isWalkable = false;
    level.gridObjects = {spawn, table};
    GridObjectTemplateDesc station;
    station.name = "Station";
    ActionNodeTemplate node;
    node.actionType = ActionType::ForkliftDeliverActionNode;
    node.rowOffsetIdx = 1;
    station.actionNodes = {node};
    for (const char* name : {"Station", "Block"})
        engine_.templates().Register(
            name, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent); });

    // With only the table in the way, the forklift gets from row 0, column 0 to the node, so the
    // failure below is due to the ring of walls.
    EXPECT_TRUE(CheckLevelRoutes(level, "Levels/t", {station}).empty());
    for (int col : {1, 2, 3})
        for (int row : {1, 2, 3})
            if (row != 2 || col != 2) {
                auto wall = std::make_shared<GridObjectData>(col, row, 1, 1);
                wall->isWalkable = false;
                wall->prefabName = "Block";
                // Appended behind the spawn and the table, which therefore keep the indexes 0 and
                // 1 seen in the expected message. One wall lands on the table's own cell, which
                // was blocked already.
                level.gridObjects.push_back(wall);
            }
    const auto problems = CheckLevelRoutes(level, "Levels/t", {station});
    // One lost route gives one line, however many walls cause it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Levels/t: gridObjects[1] (prefabName 'Station') template node 0 "
                           "(ForkliftDeliverActionNode at row 2, col 2): no route from forklift spawn "
                           "gridObjects[0] (row 0, col 0)");
}

} // namespace
