/*
 * Exercises the inventory on its own, without an engine or a level. Products are made by name,
 * changed through AddItem and RemoveItem, and read back as counts or as the order of the ForEach
 * walk, which makes the reuse of slots visible from outside.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/products/product_definition_qz.h"
#include "game/stations/simple_inventory.h"

namespace {

class SimpleInventoryTest : public ::testing::Test {
protected:
    ProductDefinitionPtr P(const std::string& name) {
        // For a new name operator[] adds a null entry, and the reference lets the assignment below
        // fill it in place, so later calls with that name return the same product object.
        auto& product = products_[name];
        if (!product) {
            product = std::make_shared<ProductDefinitionQZ>();
            product->name = name;
        }
        return product;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        inventory.ForEach(
            [&names](const ProductDefinitionPtr& product, std::int32_t) { names.push_back(product->name); });
        return names;
    }

    SimpleInventory inventory;

private:
    std::map<std::string, ProductDefinitionPtr> products_;
};

// A product that appears takes the most recently freed slot, else a new one at the end; the order of the
// walk decides which crate a forklift reserves first.
TEST_F(SimpleInventoryTest, NewProductsTakeTheMostRecentlyFreedSlot) {
    for (const char* name : {"A", "B", "C", "D"})
        inventory.AddItem(P(name), 1);
    // Counting slots from 0, B leaves 1 and then D leaves 3, so E gets 3, F gets 1 and G opens 4.
    ASSERT_TRUE(inventory.RemoveItem(P("B"), 1));
    ASSERT_TRUE(inventory.RemoveItem(P("D"), 1)); // freed last
    inventory.AddItem(P("E"), 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "E"})) << "E takes D's slot";
    inventory.AddItem(P("F"), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "F", "C", "E"})) << "F takes B's slot";
    inventory.AddItem(P("G"), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "F", "C", "E", "G"})) << "no freed slot left";
    // A, F, C and G hold 1 each and E holds 2.
    EXPECT_EQ(inventory.TotalItemCount(), 6);
}

TEST_F(SimpleInventoryTest, RefusedChangesLeaveTheCountsAsTheyWere) {
    inventory.AddItem(P("A"), 3);
    inventory.AddItem(P("A"), 0);
    inventory.AddItem(P("A"), -2);
    EXPECT_EQ(inventory[P("A")], 3);
    struct Case {
        const char* product;
        std::int32_t amount;
    };
    // With 3 of A held: zero, a negative amount, one more than there is, and a product that was
    // never added.
    for (const Case& refused : {Case{"A", 0}, Case{"A", -1}, Case{"A", 4}, Case{"B", 1}}) {
        EXPECT_FALSE(inventory.RemoveItem(P(refused.product), refused.amount))
            << refused.product << refused.amount;
        EXPECT_EQ(inventory[P("A")], 3);
        EXPECT_EQ(inventory[P("B")], 0);
    }
    EXPECT_TRUE(inventory.RemoveItem(P("A"), 3));
    EXPECT_EQ(inventory[P("A")], 0);
    EXPECT_TRUE(Order().empty()) << "an entry at 0 is dropped";
}

} // namespace
