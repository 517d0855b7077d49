/*
 * Checks how product definitions are handed out by name: one shared working copy per name, or the
 * loaded asset itself when the flag passed to Get is true. The fixture writes a small content set
 * and starts the engine, and the tests then look names up directly, through a level's product
 * list, through an action node and through the product catalog. Working copies sit in state shared
 * by those routes, so pointer equality is what shows that two users hold the same product. That
 * sharing lets an effect registered against a copy's data change the price seen elsewhere, while
 * the asset keeps its own price.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "game/economy/effects/effects_system.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/playfield_fixture.h"
#include "game/products/product_repo.h"
#include "game/state/packaging_level_data.h"
#include "game/state/product_catalog.h"

using namespace playfield_test;
using Kiln::EffectsSystem::Effect;
using Kiln::EffectsSystem::EffectsSystem;
using Kiln::EffectsSystem::Modifier;

namespace {

class ProductRepoTest : public PlayfieldTest {
protected:
    ProductRepoTest() {
        // Apple names AppleCrate as its conversion target, so one lookup of Apple also has to
        // resolve a second definition.
        content_.Put("ProductDefinitions/Apple.json", ProductFile("apple", 8, 1, "AppleCrate"));
        content_.Put("ProductDefinitions/AppleCrate.json", ProductFile("apple_crate", 0, 0));
        // Pear names itself as its target, the shortest possible cycle.
        content_.Put("ProductDefinitions/Pear.json", ProductFile("pear", 5, 0, "Pear"));
        // The file exists, but _productData holds a number where the other definitions have
        // product data, so the failure comes from reading the field and not from finding the
        // asset.
        content_.Put("ProductDefinitions/Broken.json",
                     R"({"$type": "ProductDefinitionQZ, Crateworks", "_productData": 3})");
        content_.Put("Templates/GridObjects/Dock.json", R"({"component": "GridObject"})");
        Start();
    }
};

TEST_F(ProductRepoTest, WorkingCopiesAreSharedPerNameAndOriginalsAreTheAssetsThemselves) {
    const ProductDefinitionPtr copy = ProductRepo::Get("Apple", false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(ProductRepo::Get("Apple", false), copy);
    const ProductDefinitionPtr original = ProductRepo::Get("Apple", true);
    ASSERT_TRUE(original);
    EXPECT_NE(original, copy);
    EXPECT_EQ(ProductRepo::Get("Apple", true), original) << "one loaded asset";
    // Three lookups of Apple leave two entries: the repeated call reuses its copy, and asking for
    // the original adds none.
    EXPECT_EQ(ProductRepo::WorkingCopies().size(), 2u) << "the copy and its conversion target's copy";

    EXPECT_EQ(copy->name, "Apple");
    EXPECT_EQ(copy->title, "apple");
    EXPECT_EQ(copy->productItemPrefab, "Item");
    EXPECT_EQ(copy->Data().ProductID(), "apple");
    EXPECT_DOUBLE_EQ(copy->Data().ProductPrice().Value(), 8.0);
    EXPECT_TRUE(copy->Data().Available());

    // Each side points at its own kind of target.
    EXPECT_EQ(copy->ConversionTarget(), ProductRepo::Get("AppleCrate", false));
    // Were the original linked to a working copy, changes made in play would be visible through
    // the asset.
    EXPECT_EQ(original->ConversionTarget(), ProductRepo::Get("AppleCrate", true));
    EXPECT_FALSE(ProductRepo::Get("AppleCrate", false)->Data().Available());

    const ProductDefinitionPtr pear = ProductRepo::Get("Pear", false);
    ASSERT_TRUE(pear);
    // The link has to resolve to the very copy being asked for. Making a new copy for each link
    // would never finish on this input.
    EXPECT_EQ(pear->ConversionTarget(), pear) << "a definition naming itself ends";
}

TEST_F(ProductRepoTest, MissingOrUnreadableNamesGiveNothingAndSayWhy) {
    // The capture has to exist before the lookups whose messages it is searched for.
    engine::LogCapture log(engine().log());
    EXPECT_FALSE(ProductRepo::Get("", false));
    EXPECT_FALSE(ProductRepo::Get("", true));
    EXPECT_FALSE(ProductRepo::Get("Plum", false));
    EXPECT_TRUE(log.Contains("ProductDefinitions/Plum"));
    EXPECT_FALSE(ProductRepo::Get("Broken", true));
    EXPECT_TRUE(log.Contains("ProductDefinitions/Broken: _productData"));
    // Failed lookups leave no empty entry behind, whether the name was blank, missing or
    // unreadable.
    EXPECT_TRUE(ProductRepo::WorkingCopies().empty());
}

TEST_F(ProductRepoTest, LevelProductsAndNodeProductsShareTheWorkingCopies) {
    auto payload = std::make_shared<PackagingLevelData>();
    // Each pair is a product id and an asset name. Plum has no file in the fixture, which gives
    // the list one entry that cannot be resolved.
    payload->_productData = std::vector<ProductData>{{"apple", "Apple"}, {"plum", "Plum"}};
    auto level = std::make_shared<LevelData>(5, 5, payload);
    auto dock = Record(2, 2, "Dock", false);
    // The node refers to its product by asset name, so it reaches Apple by a different route from
    // the level's list.
    dock->actionNodes = {NodeRecord(1, 0, ActionType::ForkliftEmployeeSupplyActionNode, "Apple")};
    level->gridObjects = {dock};

    PlayField* field = MakePlayField();
    payload->PopulateProducts(false);
    field->AddGridObjects(*level);

    // The list keeps its length when an asset is missing, so positions still line up with
    // _productData.
    ASSERT_EQ(payload->products->size(), 2u);
    EXPECT_FALSE((*payload->products)[1]) << "a missing asset is an empty entry";
    const auto* node = engine().FindObjectOfType<ActionNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->productDefinition, (*payload->products)[0]);
    EXPECT_EQ(node->productDefinition, ProductRepo::Get("Apple", false));

    // Populating again with true swaps the list's entries for the originals, while the node placed
    // earlier keeps its working copy.
    payload->PopulateProducts(true);
    EXPECT_NE((*payload->products)[0], node->productDefinition);
    EXPECT_EQ((*payload->products)[0], ProductRepo::Get("Apple", true));

    // The names are written back from the resolved products, here the originals. The entry for the
    // first product has to come out as it went in.
    payload->SaveDefinitionNames();
    ASSERT_TRUE(payload->_productData);
    EXPECT_EQ((*payload->_productData)[0], (ProductData{"apple", "Apple"}));
}

TEST_F(ProductRepoTest, EffectsReachAProductOnlyThroughItsIdAndReachEveryUser) {
    // As a level load does: the playfield's context, the level's products under it.
    PlayField* field = MakePlayField();
    const ProductDefinitionPtr apple = ProductRepo::Get("Apple", false);
    const ProductDefinitionPtr crate = ProductRepo::Get("AppleCrate", false);
    // The playfield is registered first, with no parent, because the two products name it as
    // theirs.
    ASSERT_TRUE(EffectsSystem::RegisterContext(field, nullptr));
    // The context is the address of the working copy's data, so only that object is in play and
    // not the asset of the same name.
    ASSERT_TRUE(EffectsSystem::RegisterContext(&apple->Data(), field));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&crate->Data(), field));
    auto effect = [](const char* name, Modifier modifier, std::optional<std::string> condition) {
        return std::make_shared<Effect>(name, std::vector<Modifier>{modifier}, std::move(condition));
    };
    // The three effects change the same stat on the playfield and differ in their condition, which
    // is compared with the product id.
    EffectsSystem::AddEffect(effect("apple x2", {"product_profit", 2.0, Modifier::Type::Multiplier}, "apple"),
                             field);
    EffectsSystem::AddEffect(
        effect("banana +100", {"product_profit", 100.0, Modifier::Type::Fixed}, "banana"), field);
    EffectsSystem::AddEffect(
        effect("no condition", {"product_profit", 50.0, Modifier::Type::Fixed}, std::nullopt), field);

    // 8 x 2 = 16. The banana effect would have added 100 and the one with no condition 50, so
    // either leaking in would show.
    EXPECT_DOUBLE_EQ(ProductRepo::Get("Apple", false)->Data().ProductPrice().Value(), 16.0);
    // Doubling a price of 0 cannot be seen here, so this line guards against the two fixed
    // amounts.
    EXPECT_DOUBLE_EQ(crate->Data().ProductPrice().Value(), 0.0);
    EXPECT_DOUBLE_EQ(ProductRepo::Get("Apple", true)->Data().ProductPrice().Value(), 8.0)
        << "the asset itself is not in play";
    // The contexts are addresses of objects used by this test, so they are cleared before it ends.
    EffectsSystem::Clear(true);
}

TEST_F(ProductRepoTest, ANewEngineStartsWithNoCopiesAndTheRepositoryStillInstalled) {
    const ProductDefinitionPtr before = ProductRepo::Get("Apple", false);
    EXPECT_EQ(ProductCatalog::Current()->Get("Apple", false), before);
    EXPECT_EQ(ProductCatalog::Current()->Describe(*before), (ProductData{"apple", "Apple"}));

    // The old engine is destroyed before the new one is built. Assigning the new one directly
    // would construct it while the old one was still alive.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(content_.Options());
    EXPECT_TRUE(ProductRepo::WorkingCopies().empty());
    ASSERT_NE(ProductCatalog::Current(), nullptr);
    const ProductDefinitionPtr after = ProductCatalog::Current()->Get("Apple", false);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);

    // Reset empties the copies without an engine restart; the lookup just above made sure there
    // was something to empty.
    ProductRepo::Reset();
    EXPECT_TRUE(ProductRepo::WorkingCopies().empty());
}

} // namespace
