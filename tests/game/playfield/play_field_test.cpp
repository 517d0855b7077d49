/*
 * Checks how a PlayField turns level data into cell positions, a walkability grid for path finding
 * and grid objects built from templates. The fixture writes two templates and a product into a
 * temporary content folder before it starts the engine, and the tests build levels from in-memory
 * records. CreateGridsForPathFinding reads the records into gridArea and sets up the path finder,
 * while AddGridObjects and CreateGridObject turn them into objects with their nodes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"
#include "game/products/product_definition_qz.h"
#include "game/state/lazy.h"
#include "playfield_fixture.h"

using namespace playfield_test;

namespace {

void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class PlayFieldTest : public PlayfieldTest {
protected:
    PlayFieldTest() {
        // Template and product files have to be written before Start(), which opens the engine
        // over the folder.
        content_.Put("Templates/GridObjects/Cell.json", R"({"component": "GridObject"})");
        // A station template with its own tilt and two nodes of its own.
        content_.Put("Templates/GridObjects/Station.json",
                     R"({"component": "GridObject", "eulerAngles": [20, 0, 0],
            "animator": true,
            "actionNodes": [{"actionType": 7, "rowOffsetIdx": 1, "colOffsetIdx": 0, "occupationCapacity": 2,
                             "totalActionCount": 3, "isAvailable": true},
                            {"actionType": 11, "rowOffsetIdx": 0, "colOffsetIdx": 1}]})");
        content_.Put("ProductDefinitions/Apple.json", ProductFile("apple", 8, 1));
        Start();
    }
};

TEST_F(PlayFieldTest, TenByEightLevelIsCentredAndCellsStandAtTheirLocalPositions) {
    PlayField* field = MakePlayField(2.0f, 1.5f, 0.25f);
    // The width in columns comes first, then the height in rows.
    LevelData level(10, 8, nullptr);
    field->SetPlayFieldPos(level);
    ExpectVec3(field->transform()->localPosition, {-4.5f, 0.0f, -4.0f}, "playfield after SetPlayFieldPos");

    ExpectVec3(field->GetGridLocalWorldPosition(0, 0), {0.0f, 0.25f, 0.0f}, "cell (0, 0)");
    // The column runs along x and the row along z: 9 * 2.0 = 18 and 7 * 1.5 = 10.5. The item
    // height goes into y.
    ExpectVec3(field->GetGridLocalWorldPosition(7, 9), {9 * 2.0f, 0.25f, 7 * 1.5f}, "cell (7, 9)");
    // The world position adds the field's own offset: 18 - 4.5 = 13.5 and 10.5 - 4 = 6.5.
    ExpectVec3(field->GetGridWorldPosition(7, 9), {9 * 2.0f - 4.5f, 0.25f, 7 * 1.5f - 4.0f},
               "cell (7, 9), world");
    // Path finding positions put the row in x and the column in y, the other way round from the
    // local position, and leave out the field's offset.
    const glm::vec2 node = field->GetGridNodePosition(7, 9);
    EXPECT_FLOAT_EQ(node.x, 7 * 1.5f);
    EXPECT_FLOAT_EQ(node.y, 9 * 2.0f);

    // The offset is added to the current position, so a second call doubles it. Call it once per
    // level.
    field->SetPlayFieldPos(level);
    ExpectVec3(field->transform()->localPosition, {-9.0f, 0.0f, -8.0f}, "moves relative to where it stands");
}

TEST_F(PlayFieldTest, WalkabilityTouchesOnlyOriginCellsInsideTheBoundRule) {
    struct Case {
        const char* name;
        GridObjectDataPtr record;
        int row, col;
        bool walkable;
    };
    // A record changes a cell only when its row is from 0 to height - 2 and its column from 0 to
    // width - 2. In this level of 8 rows and 10 columns that makes (6, 8) the last cell a record
    // can block, while (7, 3) and (2, 9) are passed over.
    const Case cases[] = {
        {"last row stays walkable", Record(7, 3, "Cell", false), 7, 3, true},
        {"last column stays walkable", Record(2, 9, "Cell", false), 2, 9, true},
        {"height-2, width-2 is blocked", Record(6, 8, "Cell", false), 6, 8, false},
        {"origin (0, 0) is blocked", Record(0, 0, "Cell", false), 0, 0, false},
        {"forklift spawn never blocks", Record(3, 3, "", false, GridObjectType::ForkliftEmployee), 3, 3,
         true},
        {"negative cell is skipped", Record(-1, 2, "Cell", false), 0, 2, true},
    };
    for (const Case& c : cases) {
        // Each case needs a field of its own because a field builds its grid just once.
        PlayField* field = MakePlayField();
        LevelData level(10, 8, nullptr);
        level.gridObjects.push_back(c.record);
        field->CreateGridsForPathFinding(level, false);
        ASSERT_EQ(field->gridArea.size(), 8u) << c.name;
        ASSERT_EQ(field->gridArea[0].size(), 10u) << c.name;
        EXPECT_EQ(field->gridArea[c.row][c.col].Walkable, c.walkable) << c.name;
    }

    PlayField* field = MakePlayField();
    LevelData level(10, 8, nullptr);
    // Two records share each cell in opposite orders, so the result shows that records are applied
    // in list order, each overwriting the one before.
    level.gridObjects = {Record(4, 4, "Cell", false), Record(4, 4, "Cell", true), Record(5, 5, "Cell", true),
                         Record(5, 5, "Cell", false)};
    field->CreateGridsForPathFinding(level, false);
    EXPECT_TRUE(field->gridArea[4][4].Walkable) << "the later record wins";
    EXPECT_FALSE(field->gridArea[5][5].Walkable) << "the later record wins";
    // Cells are indexed [row][col], and each node stores the same pair along with its position,
    // here with cells of size 1.
    const Node& corner = field->gridArea[7][9];
    EXPECT_EQ(corner.row, 7);
    EXPECT_EQ(corner.col, 9);
    EXPECT_FLOAT_EQ(corner.Position.x, 7.0f);
    EXPECT_FLOAT_EQ(corner.Position.y, 9.0f);
}

TEST_F(PlayFieldTest, PathFinderRoutesAroundBlockedRecordsAndTheGridIsBuiltOnce) {
    PlayField* field = MakePlayField();
    LevelData level(4, 4, nullptr);
    // A wall across row 1 with its only gap in column 2.
    for (int col : {0, 1})
        level.gridObjects.push_back(Record(1, col, "Cell", false));
    level.gridObjects.push_back(Record(1, 2, "Cell", true));
    level.gridObjects.push_back(Record(2, 2, "Cell", false));
    field->CreateGridsForPathFinding(level, false);
    ASSERT_TRUE(field->astarPathFinder);
    EXPECT_TRUE(field->astarPathFinder->IsDiagonalEnabled);

    // FindPath takes path finding positions with the row in x, so both ends come from
    // GetGridNodePosition and not from the world position.
    NodeStack route =
        field->astarPathFinder->FindPath(field->GetGridNodePosition(0, 0), field->GetGridNodePosition(3, 0));
    ASSERT_FALSE(route.empty());
    bool crossedAtGap = false;
    while (!route.empty()) {
        // The route is a stack, so reading it means taking steps off the top until it is empty.
        const Node step = route.top();
        route.pop();
        EXPECT_TRUE(field->gridArea[step.row][step.col].Walkable) << step.row << "," << step.col;
        // Overwritten by each step in row 1, so the last cell used in that row decides the result.
        if (step.row == 1) crossedAtGap = step.col == 2;
    }
    EXPECT_TRUE(crossedAtGap);

    engine::LogCapture log(engine().log());
    field->CreateGridsForPathFinding(level, false);
    EXPECT_EQ(field->gridArea.size(), 4u) << "a second build would append another level's rows";
    EXPECT_TRUE(log.Contains("already built"));
}

TEST_F(PlayFieldTest, OnlyGridObjectRecordsCreateObjectsUnderTheGridParent) {
    PlayField* field = MakePlayField();
    LevelData level(10, 8, nullptr);
    // The forklift and customer records only mark places, so the two children under Grid come from
    // the first and last records.
    level.gridObjects = {Record(1, 1), Record(2, 2, "", true, GridObjectType::ForkliftEmployee),
                         Record(3, 3, "Cell", true, GridObjectType::CustomerEnter), Record(4, 5)};
    level.gridObjects[3]->index = 7;
    field->AddGridObjects(level);

    engine::GameObject* grid = field->gridParent();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->name(), "Grid");
    EXPECT_EQ(grid->transform()->parent(), field->transform());
    ASSERT_EQ(grid->transform()->childCount(), 2u);
    // Child 1 belongs to the record at position 3, because the skipped records leave no gap among
    // the children.
    auto* second = grid->transform()->GetChild(1)->gameObject()->GetComponent<GridObject>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rowIdx, 4);
    EXPECT_EQ(second->colIdx, 5);
    EXPECT_EQ(second->index, 7);
    EXPECT_EQ(second->ownerField, field);
    // The object keeps the same shared record it was built from, not a copy.
    EXPECT_EQ(second->Data(), level.gridObjects[3]);
    ExpectVec3(second->transform()->localPosition, field->GetGridLocalWorldPosition(4, 5), "kept under Grid");
    // Counts objects in the whole scene, so one created outside the Grid parent would show up
    // here.
    EXPECT_EQ(engine().FindObjectsOfType<GridObject>().size(), 2u);
}

TEST_F(PlayFieldTest, RotationTurnsAboutTheVerticalAxisAndKeepsTheTemplateTilt) {
    PlayField* field = MakePlayField();
    struct Case {
        Direction rotation;
        float yaw;
    };
    const Case cases[] = {{Direction::Up, 180.0f},
                          {Direction::Right, 90.0f},
                          {Direction::Down, 0.0f},
                          {Direction::Left, 270.0f}};
    for (const Case& c : cases) {
        auto record = Record(2, 2, "Cell");
        record->rotation = c.rotation;
        GridObject* object = field->CreateGridObject(record);
        ASSERT_NE(object, nullptr);
        // The Cell template has no rotation of its own, so the result should be the yaw alone.
        const glm::quat expected = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(object->transform()->localRotation, expected)), 1.0f, 1e-4f)
            << static_cast<int>(c.rotation);
    }

    auto up = Record(2, 2, "Cell");
    auto down = Record(2, 2, "Cell");
    up->rotation = Direction::Up;
    down->rotation = Direction::Down;
    const glm::vec3 upForward = field->CreateGridObject(up)->transform()->forward();
    const glm::vec3 downForward = field->CreateGridObject(down)->transform()->forward();
    ExpectVec3(upForward, -downForward, "Up faces the opposite way from Down");

    auto tilted = Record(2, 2, "Station");
    tilted->rotation = Direction::Right;
    // The template brings 20 degrees about x and the record's direction adds 90 about y.
    const glm::vec3 euler = field->CreateGridObject(tilted)->transform()->localEulerAngles();
    EXPECT_NEAR(euler.x, 20.0f, 0.05f) << "the template's own tilt stays";
    EXPECT_NEAR(euler.y, 90.0f, 0.05f);
}

TEST_F(PlayFieldTest, TemplateNodesComeFirstThenTheRecordsInOrderAndAllAreRegistered) {
    // The registry must have its lists before the station is created, since the nodes register
    // themselves during that call.
    Lazy::ActionManager()->Init();
    PlayField* field = MakePlayField();
    auto record = Record(4, 7, "Station");
    // The first offset counts rows and the second columns.
    record->actionNodes = {NodeRecord(1, -1, ActionType::ForkliftDeliverActionNode, "Apple"),
                           NodeRecord(-2, 0, ActionType::TruckArriveWithHelperNode)};
    GridObject* station = field->CreateGridObject(record);
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->actionNodes.size(), 4u);
    // The first two entries come from the template file's types 7 and 11, and the next two from
    // the record.
    EXPECT_EQ(station->actionNodes[0]->actionType, ActionType::EmployeeDeliverActionNode);
    EXPECT_EQ(station->actionNodes[1]->actionType, ActionType::EmployeePackagingActionNode);
    EXPECT_EQ(station->actionNodes[2]->actionType, ActionType::ForkliftDeliverActionNode);
    EXPECT_EQ(station->actionNodes[3]->actionType, ActionType::TruckArriveWithHelperNode);

    const ActionNode* templateNode = station->actionNodes[0];
    EXPECT_EQ(templateNode->occupationCapacity, 2) << "authored on the template";
    EXPECT_EQ(templateNode->totalActionCount, 3);
    EXPECT_TRUE(templateNode->isAvailable);
    const ActionNode* recordNode = station->actionNodes[2];
    // The record sets no capacity, so the node has room for one.
    EXPECT_EQ(recordNode->occupationCapacity, 1);
    ASSERT_TRUE(recordNode->productDefinition);
    // The record names the definition by its file, "Apple", while the product id inside that file
    // is "apple".
    EXPECT_EQ(recordNode->productDefinition->Data().ProductID(), "apple");
    EXPECT_FALSE(station->actionNodes[3]->productDefinition);

    // Offsets are the record's as stored: rotation doesn't turn them.
    EXPECT_EQ(recordNode->gridIdx(), glm::ivec2(5, 6));
    // 4 - 2 = 2 and 7 + 0 = 7. The template node below is placed by the same rule: 4 + 1 = 5 and 7
    // + 0 = 7.
    EXPECT_EQ(station->actionNodes[3]->gridIdx(), glm::ivec2(2, 7));
    EXPECT_EQ(templateNode->gridIdx(), glm::ivec2(5, 7));

    for (ActionNode* node : station->actionNodes)
        EXPECT_EQ(node->gridObject, station);
    ActionManager* registry = Lazy::ActionManager();
    ASSERT_EQ(registry->Nodes(ActionType::ForkliftDeliverActionNode).size(), 1u);
    EXPECT_EQ(registry->Nodes(ActionType::ForkliftDeliverActionNode)[0], recordNode);
    EXPECT_EQ(registry->Nodes(ActionType::EmployeeDeliverActionNode)[0], templateNode);
    EXPECT_TRUE(station->gridObjectAnimator) << "the template's animator is found at Init";
}

TEST_F(PlayFieldTest, AMissingTemplateCreatesNothingAndSaysWhich) {
    PlayField* field = MakePlayField();
    engine::LogCapture log(engine().log());
    EXPECT_EQ(field->CreateGridObject(Record(1, 1, "Dok")), nullptr);
    EXPECT_TRUE(log.Contains("Dok"));
    LevelData level(3, 3, nullptr);
    // The bad record comes first, so the single child shows that building goes on after a failed
    // one.
    level.gridObjects = {Record(1, 1, "Dok"), Record(0, 1)};
    field->AddGridObjects(level);
    EXPECT_EQ(field->gridParent()->transform()->childCount(), 1u) << "the rest of the level is still built";
}

} // namespace
