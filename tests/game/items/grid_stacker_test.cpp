/*
 * Checks where a grid stacker puts its items: row by row over a floor, then up to the next floor,
 * centred on the stack parent. Tests build a grid, add items without a flight, and run a frame so
 * that the layout is applied before positions are read. Further tests change a settled grid,
 * follow the floor plates as they grow in and shrink away, and cover a grid with no cells.
 */
#include <functional>

#include "engine/core/transform.h"
#include "items_fixture.h"

namespace items_test {
namespace {

class GridStackerTest : public ItemsTest {
protected:
    // Sets the cell size that holds until an item is added; from then on the size follows the
    // added product.
    GridStacker* MakeGrid(int x, int y, glm::vec3 cell) {
        auto* grid = MakeStack<GridStacker>("Dock");
        grid->_gridSize = {x, y};
        grid->_gridElementSize = cell;
        return grid;
    }
    // The index is not checked, so the caller must have added at least index + 1 items.
    static glm::vec3 LocalOf(const GridStacker* grid, int index) {
        return grid->Items()[static_cast<std::size_t>(index)].obj->transform()->localPosition;
    }
};

// In a grid of x by y, the column is index % x, the row along z is index / x % y, and the floor is
// index / (x * y). For 3 by 1 with cell 2, index 3 is column 0 on floor 1: x = (0 - 1) * 2 = -2
// and height 1 * 2 = 2.
TEST_F(GridStackerTest, SlotsFillFloorsCentredOnTheStackParent) {
    struct Case {
        int x, y;
        float cell;
        int index;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {2, 2, 1.0f, 0, {-0.5f, 0.0f, -0.5f}}, {2, 2, 1.0f, 1, {0.5f, 0.0f, -0.5f}},
        {2, 2, 1.0f, 2, {-0.5f, 0.0f, 0.5f}},  {2, 2, 1.0f, 3, {0.5f, 0.0f, 0.5f}},
        {2, 2, 1.0f, 4, {-0.5f, 1.0f, -0.5f}}, {3, 1, 2.0f, 0, {-2.0f, 0.0f, 0.0f}},
        {3, 1, 2.0f, 1, {0.0f, 0.0f, 0.0f}},   {3, 1, 2.0f, 2, {2.0f, 0.0f, 0.0f}},
        {3, 1, 2.0f, 3, {-2.0f, 2.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        // The product is as large as the cell, because adding it replaces the grid's cell size
        // with its own.
        const auto cube = MakeProduct("Cube" + std::to_string(static_cast<int>(c.cell)), glm::vec3(c.cell));
        auto* grid = MakeGrid(c.x, c.y, glm::vec3(c.cell));
        for (int i = 0; i <= c.index; ++i)
            grid->AddItem(cube, nullptr, false, false, false);
        Frames(1);
        EXPECT_EQ(LocalOf(grid, c.index), c.expected) << c.x << "x" << c.y << " index " << c.index;
        // The cursor waits at the next free slot.
        EXPECT_EQ(grid->StackCursor()->localPosition, grid->SlotPosition(c.index + 1));
        engine.Destroy(grid->gameObject());
    }
}

TEST_F(GridStackerTest, CellSizeFollowsTheLastAddedItem) {
    auto* grid = MakeGrid(3, 1, glm::vec3(1.0f));
    const auto wide = MakeProduct("Wide", {2.0f, 1.0f, 2.0f});
    grid->AddItem(wide, nullptr, false, false, false);
    grid->AddItem(wide, nullptr, false, false, false);
    Frames(1);
    EXPECT_EQ(grid->_gridElementSize, glm::vec3(2.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(LocalOf(grid, 1).x, 0.0f);
    // This is the telling check: a cell of 1 would give -1 here, while the middle slot is at 0 for
    // any width.
    EXPECT_FLOAT_EQ(LocalOf(grid, 0).x, -2.0f);
}

// A settled grid is not laid out again each frame, so every kind of change must still move the items.
TEST_F(GridStackerTest, SettledGridFollowsEveryChange) {
    struct Case {
        const char* change;
        std::function<void(GridStacker*)> apply;
    };
    const Case cases[] = {
        {"bottom item taken",
         [](GridStacker* g) { g->RemoveItem(g->Items().front().obj.get(), nullptr, false, false); }},
        {"item added first", [this](GridStacker* g) { g->AddItem(crate, nullptr, false, false, true); }},
        {"item landed",
         [this](GridStacker* g) {
             g->AddItem(crate, nullptr, true, false, true);
             FinishFlights();
         }},
        {"grid resized",
         [](GridStacker* g) {
             g->_gridSize = {1, 2};
         }},
        {"cell resized", [](GridStacker* g) { g->_gridElementSize = glm::vec3(3.0f); }},
        {"pivot moved", [](GridStacker* g) { g->_gridElementPivot = glm::vec3(0.0f); }},
    };
    for (const auto& c : cases) {
        auto* grid = MakeGrid(2, 2, glm::vec3(1.0f));
        // Six crates fill the first floor of four and put two on the second, so changes are seen
        // across floors.
        for (int i = 0; i < 6; ++i)
            grid->AddItem(crate, nullptr, false, false, false);
        Frames(2);
        c.apply(grid);
        Frames(1);
        // The count is read again because some changes add or take an item, and SlotPosition
        // reflects the grid's current settings.
        for (int k = 0; k < grid->ItemCount(); ++k)
            EXPECT_EQ(LocalOf(grid, k), grid->SlotPosition(k)) << c.change << ", slot " << k;
        engine.Destroy(grid->gameObject());
        Frames(1);
    }
}

TEST_F(GridStackerTest, FloorPlatesComeAndGoWithFloors) {
    engine.templates().Register("Plate", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Plate", parent);
        go->transform()->localScale = glm::vec3(3.0f, 0.1f, 3.0f);
        return go;
    });
    const auto cube = MakeProduct("Unit", glm::vec3(1.0f));
    auto* grid = MakeGrid(2, 2, glm::vec3(1.0f));
    grid->_floorObjPrefab = "Plate";
    grid->_floorObjOffset = {0.0f, -0.05f, 0.0f};
    for (int i = 0; i < 4; ++i)
        grid->AddItem(cube, nullptr, false, false, false);
    Frames(1);
    ASSERT_EQ(grid->_floorObjects.size(), 1u);

    grid->AddItem(cube, nullptr, false, false, false); // the fifth item opens floor 1
    Frames(1);
    ASSERT_EQ(grid->_floorObjects.size(), 2u);
    engine::Transform* second = grid->_floorObjects[1]->transform();
    EXPECT_EQ(second->parent(), grid->StackParent());
    // Floor 1 lies one cell up, and the offset lowers the plate: 1 - 0.05 = 0.95.
    EXPECT_NEAR(second->localPosition.y, 0.95f, 1e-6f);
    EXPECT_EQ(second->localPosition.x, 0.0f);
    EXPECT_LT(second->localScale.x, 3.0f); // growing in
    Frames(20);
    EXPECT_EQ(second->localScale, glm::vec3(3.0f, 0.1f, 3.0f));

    engine::Ref<engine::GameObject> removed(second->gameObject());
    // Back to four items, so the second floor is empty. Its plate leaves the list at once, but the
    // object lives on until it has shrunk.
    grid->RemoveItem(cube, nullptr, false, false);
    Frames(1);
    EXPECT_EQ(grid->_floorObjects.size(), 1u);
    EXPECT_TRUE(removed); // shrinking away first
    Frames(20);
    EXPECT_FALSE(removed);
}

// A grid size of zero leaves no floors to divide into, so items pile by their own height: three
// crates of 0.5 put the third at 1.0 and the cursor at 1.5. The plate name is set to show that no
// plate is made in this mode.
TEST_F(GridStackerTest, WithoutCellsItPilesVertically) {
    auto* grid = MakeGrid(0, 0, glm::vec3(1.0f));
    grid->_floorObjPrefab = "NeverBuilt";
    for (int i = 0; i < 3; ++i)
        grid->AddItem(crate, nullptr, false, false, false);
    Frames(1);
    EXPECT_EQ(LocalOf(grid, 2), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(grid->StackCursor()->localPosition, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_TRUE(grid->_floorObjects.empty());
}

} // namespace
} // namespace items_test
