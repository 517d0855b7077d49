/*
 * Turns JSON descriptions of grid objects into templates registered on an engine, instantiates
 * them and compares the built objects with what the files say. The first test reads the shipped
 * content. The fixture tests write small files into a content folder, create the engine from that
 * folder and then register, so a test controls exactly which files are found. Problems come back
 * as the list registration returns, as log lines or as both, and name the file and, where there is
 * one, the field. Component factories are looked up by the name a file gives, which lets one test
 * swap its own class in.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/level/templates/station_factories.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/playfield_fixture.h"
#include "game/stations/grid_object_truck_supply.h"

using namespace playfield_test;

namespace {

// The templates the shipped levels need, built from the shipped tunables.
TEST(ShippedGridObjectTemplates, EveryFileRegistersAndBuildsAGridObjectWithItsAuthoredNodes) {
    engine::Engine engine;
    // Registration takes no engine argument, so the engine must already exist. An empty result
    // means that no shipped file was refused.
    EXPECT_TRUE(RegisterGridObjectTemplates().empty());
    const GridObjectTemplateFolder folder = LoadGridObjectTemplateDescs(engine.resources());
    // Without this an empty folder would skip the loop and pass with nothing checked.
    ASSERT_FALSE(folder.descs.empty());
    for (const GridObjectTemplateDesc& desc : folder.descs) {
        engine::GameObject* built = engine::GameObject::Instantiate(desc.name);
        ASSERT_NE(built, nullptr) << desc.name;
        auto* gridObject = built->GetComponent<GridObject>();
        ASSERT_NE(gridObject, nullptr) << desc.name;
        EXPECT_EQ(gridObject->isWalkable, desc.isWalkable) << desc.name;
        const auto nodes = built->GetComponents<ActionNode>();
        // Stops on a mismatch, because the loop below uses one index for both lists. It also
        // relies on the nodes being added in the order the file lists them.
        ASSERT_EQ(nodes.size(), desc.actionNodes.size()) << desc.name;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->actionType, desc.actionNodes[i].actionType) << desc.name;
            EXPECT_EQ(nodes[i]->totalActionCount, desc.actionNodes[i].totalActionCount) << desc.name;
            EXPECT_EQ(nodes[i]->occupationCapacity, desc.actionNodes[i].occupationCapacity) << desc.name;
        }
    }
    // The loop above visits only files that were found, so a missing one would go unnoticed there.
    // These three are therefore asked for by name.
    for (const char* levelName : {"LoadingDock", "DeliveryStation", "Wall"})
        EXPECT_FALSE(engine.resources().FindTemplate(levelName).empty()) << levelName;
}

class TemplateFilesTest : public PlayfieldTest {};

// One good file sits among four broken ones, each broken differently: a word where the action type
// belongs, a number outside its range, two angles instead of three, and JSON that is cut off.
TEST_F(TemplateFilesTest, ABrokenFileIsReportedByFileAndFieldAndTheOthersStillRegister) {
    content_.Put("Templates/GridObjects/Good.json", R"({"component": "GridObject", "isWalkable": true})");
    content_.Put("Templates/GridObjects/BadType.json", R"({"actionNodes": [{"actionType": "nine"}]})");
    content_.Put("Templates/GridObjects/OutOfRange.json", R"({"actionNodes": [{"actionType": 12}]})");
    content_.Put("Templates/GridObjects/Tilt.json", R"({"eulerAngles": [1, 2]})");
    content_.Put("Templates/GridObjects/NotJson.json", R"({"component": )");
    // The engine is created after the files are written, with options that point it at this
    // folder.
    engine_ = std::make_unique<engine::Engine>(content_.Options());
    engine::LogCapture log(engine().log());

    const std::vector<std::string> problems = RegisterGridObjectTemplates();
    // Exactly four for five files: one problem per broken file and none for Good.
    ASSERT_EQ(problems.size(), 4u);
    // Searches for a part of the message in the whole list, so neither the order of the problems
    // nor the wording after the field name matters.
    auto mentions = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Templates/GridObjects/BadType: actionNodes[0].actionType"));
    EXPECT_TRUE(mentions("Templates/GridObjects/OutOfRange: actionNodes[0].actionType"));
    EXPECT_TRUE(mentions("Templates/GridObjects/Tilt: eulerAngles"));
    // Text that does not parse has no field to blame, so only the file is expected.
    EXPECT_TRUE(mentions("Templates/GridObjects/NotJson"));
    EXPECT_TRUE(log.Contains("BadType"));
    EXPECT_TRUE(engine().templates().Has("Good"));
    // A refused file leaves no template behind, not even one filled with defaults.
    EXPECT_FALSE(engine().templates().Has("BadType"));
}

// A station placeholder stands in until the station layer registers its component.
class StationStandIn : public GridObject {
public:
    // Starts at 0, which is also the factory's fallback for a file without the field, so the 6
    // seen later can only have come from the JSON.
    int capacity = 0;
};

TEST_F(TemplateFilesTest, ARegisteredComponentFactoryReplacesThePlainGridObject) {
    content_.Put("Templates/GridObjects/Delivery.json",
                 R"({"component": "TestDelivery", "isWalkable": true, "capacity": 6})");
    Start();
    engine::GameObject* plain = engine::GameObject::Instantiate("Delivery");
    EXPECT_EQ(dynamic_cast<StationStandIn*>(plain->GetComponent<GridObject>()), nullptr);

    RegisterGridObjectComponent("TestDelivery",
                                [](engine::GameObject& object, const GridObjectTemplateDesc& desc) {
                                    auto* station = object.AddComponent<StationStandIn>();
                                    // The description carries the parsed JSON along in `source`,
                                    // so a factory can read fields that only its own component
                                    // knows.
                                    station->capacity = desc.source.value("capacity", 0);
                                    return station;
                                });
    RegisterGridObjectTemplates();
    engine::GameObject* built = engine::GameObject::Instantiate("Delivery");
    auto* station = dynamic_cast<StationStandIn*>(built->GetComponent<GridObject>());
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->capacity, 6);
    // The factory above never touches this flag, so a custom component still has to end up with
    // the common fields of the file.
    EXPECT_TRUE(station->isWalkable);
    RegisterGridObjectComponent("TestDelivery", nullptr);
    EXPECT_FALSE(HasGridObjectComponent("TestDelivery"));
}

// A tunable past what a station can be built or run with (a speed of 0 divides by zero, 2e9 workers
// never finish building) is refused naming the file and field, and the station keeps its defaults.
TEST_F(TemplateFilesTest, StationTunablesOutOfRangeAreRefusedByFileAndField) {
    // `file` has no extension because it serves twice: with ".json" added it is the path to write,
    // and with ": " and the field added it is the start of the expected message, as in
    // "Templates/Actors/ForkliftEmployee: speed".
    struct Case {
        const char* file;
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"Templates/Actors/ForkliftEmployee", R"({"speed": 0})", "speed"},
        {"Templates/Actors/ForkliftEmployee", R"({"capacity": 1e12})", "capacity"},
        {"Templates/Actors/ForkliftEmployee", R"({"loadingDuration": -1})", "loadingDuration"},
        {"Templates/GridObjects/LoadingDock",
         R"({"component": "GridObjectTruckSupply", "packagingWorkers": 2000000000})", "packagingWorkers"},
        {"Templates/GridObjects/LoadingDock", R"({"component": "GridObjectTruckSupply", "visualStages": 0})",
         "visualStages"},
        {"Templates/GridObjects/LoadingDock",
         R"({"component": "GridObjectTruckSupply", "moneyBagDivider": 0})", "moneyBagDivider"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so it holds one bad file and nothing from the case before.
        const ContentFolder folder;
        folder.Put(std::string(c.file) + ".json", c.json);
        engine_ = std::make_unique<engine::Engine>(folder.Options());
        {
            // Its own scope: the capture lets go of the log before the engine goes.
            engine::LogCapture log(engine().log());
            // The returned problems are not used here: a dock's bad tunable is reported only when
            // the dock is built, so the log is checked after both objects exist.
            RegisterGridObjectTemplates();
            engine::GameObject* forklift =
                engine::GameObject::Instantiate(ForkliftEmployeeActor::TemplateName);
            ASSERT_NE(forklift, nullptr);
            // The forklift is checked in the dock cases too, where the folder has no forklift
            // file: it must still build, with a speed above zero.
            EXPECT_GT(forklift->GetComponent<ForkliftEmployeeActor>()->actorSpeed.Value(), 0.0) << c.json;
            // Only the cases that write LoadingDock have this template. In the forklift cases
            // Instantiate may find nothing, which is no failure.
            if (engine::GameObject* dock = engine::GameObject::Instantiate("LoadingDock")) {
                auto* supply = dock->GetComponent<GridObjectTruckSupply>();
                ASSERT_NE(supply, nullptr);
                EXPECT_GT(supply->moneyBagDivider, 0.0f) << c.json;
            }
            // The dock reads its tunables as it is built, the forklift as its template registers.
            EXPECT_TRUE(log.Contains(std::string(c.file) + ": " + c.field)) << c.json;
        }
        // The engine is a fixture member and would outlive `folder`, which ends with this pass of
        // the loop, so it is let go first.
        engine_.reset();
    }
}

} // namespace
