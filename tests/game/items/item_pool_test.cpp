/*
 * Takes items through their pool cycle: fetched by product, faded or released, parked, and fetched
 * again in the pose of their template. The tests on the shared fixture build small products by
 * hand and step the engine, so that shrinking and end-of-frame destruction have run before the
 * outcome is read. The last two tests set up an engine of their own and check the shipped products
 * and stacking configuration instead.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "game/products/product_repo.h"
#include "items_fixture.h"

namespace items_test {
namespace {

using ItemPoolTest = ItemsTest;

TEST_F(ItemPoolTest, ReusesAReleasedItemAtItsTemplateScaleAfterAFade) {
    const auto product = MakeProduct("Scaled", {1, 1, 1}, {2.0f, 2.0f, 2.0f});
    Item* first = ItemPool::GetItem(product);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->InUse);
    EXPECT_EQ(first->Config, product);

    Item* second = ItemPool::GetItem(product); // the only item is in use
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The count covers items in use as well as parked ones, so it grows when a new item has to be
    // made and stays at 2 when a parked one is handed out again below.
    EXPECT_EQ(ItemPool::ItemCount(product), 2u);

    // The turn by 90 degrees is left on the item while it lies in the pool, so the check after
    // reuse shows that fetching an item also resets its rotation.
    first->transform()->localRotation = glm::quat(glm::radians(glm::vec3(0, 90, 0)));
    first->Fade(0.0f);
    Frames(30); // 0.4 s shrink
    EXPECT_FALSE(first->InUse);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), ItemPool::PoolParent());

    first->transform()->localScale = glm::vec3(0.0f); // as if shrunk away by a clear
    Item* reused = ItemPool::GetItem(product);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(ItemPool::ItemCount(product), 2u);
    EXPECT_TRUE(reused->gameObject()->activeSelf());
    // A parked item hangs under the pool's parent and a fetched one has no parent, so the caller
    // has to place it.
    EXPECT_EQ(reused->transform()->parent(), nullptr);
    EXPECT_EQ(reused->transform()->localScale, glm::vec3(2.0f));
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(glm::eulerAngles(reused->transform()->localRotation), glm::vec3(0), 1e-5f)));
}

TEST_F(ItemPoolTest, FadedItemWithPiecesReturnsWhenTheLastPieceHasShrunk) {
    const auto product = MakeProduct("Pallet", {1, 1, 1}, glm::vec3(1.0f), 3);
    Item* item = ItemPool::GetItem(product);
    ASSERT_EQ(item->_childObjects.size(), 3u);
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    for (auto* piece : item->_childObjects) {
        positions.push_back(piece->localPosition);
        rotations.push_back(piece->localRotation);
        // Each piece is moved and turned away from its saved pose first; otherwise the comparison
        // after the return would hold even if nothing were put back.
        piece->localPosition += glm::vec3(0, 3, 0); // knocked about while in use
        piece->localRotation = glm::quat(glm::radians(glm::vec3(45, 0, 0)));
    }

    item->Fade(0.1f);
    Frames(26); // delay over, pieces three quarters shrunk
    // The item must stay in use while its pieces shrink, or the pool could hand it out in the
    // middle of the animation.
    EXPECT_TRUE(item->InUse);
    EXPECT_LT(item->_childObjects[2]->localScale.x, 1.0f);
    // This makes 40 frames, about 0.67 s, which covers the 0.1 s delay and the shrinking of the
    // pieces.
    Frames(14);
    EXPECT_FALSE(item->InUse);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) {
        auto* piece = item->_childObjects[i];
        EXPECT_EQ(piece->localPosition, positions[i]) << i;
        EXPECT_EQ(piece->localRotation, rotations[i]) << i;
        EXPECT_EQ(piece->localScale, glm::vec3(1.0f)) << i;
        EXPECT_FALSE(piece->gameObject()->GetComponent<engine::BoxCollider>()->enabled()) << i;
    }
}

TEST_F(ItemPoolTest, ReleaseTakesExactlyThatItemOffItsStack) {
    auto* stack = MakeStack<StackVisualizer>("Stack");
    Item* lower = stack->AddItem(crate, nullptr, false, false, false);
    Item* upper = stack->AddItem(crate, nullptr, false, false, false);
    // Releasing the lower of two equal items shows that the stack looks for the item itself; a
    // search by product would take the upper one.
    lower->Release();
    ASSERT_EQ(stack->ItemCount(), 1);
    EXPECT_EQ(stack->Items()[0].obj.get(), upper);
    EXPECT_FALSE(lower->OwnerInventory);
    EXPECT_EQ(upper->OwnerInventory.get(), stack);
}

TEST_F(ItemPoolTest, ReInitialisingReleasesEveryItemAndStartsNewLists) {
    auto* stack = MakeStack<StackVisualizer>("Stack");
    // The reference reads as empty once its item is destroyed, which a raw pointer could not show.
    engine::Ref<Item> item(stack->AddItem(crate, nullptr, false, false, false));
    ItemPool::Initialize(true);
    EXPECT_EQ(stack->ItemCount(), 0);
    EXPECT_EQ(ItemPool::ItemCount(crate), 0u);
    Frames(1); // the old items are destroyed at the frame's end
    EXPECT_FALSE(item);
    EXPECT_EQ(ItemPool::PoolParent()->childCount(), 0u);
    ASSERT_NE(ItemPool::GetItem(crate), nullptr);
    EXPECT_EQ(ItemPool::ItemCount(crate), 1u);
}

TEST_F(ItemPoolTest, ProductWithoutATemplateIsRefused) {
    auto product = std::make_shared<ProductDefinitionQZ>();
    product->name = "Nameless";
    // The capture has to exist before the call whose message it is to catch.
    engine::LogCapture cap(engine.log());
    EXPECT_EQ(ItemPool::GetItem(product), nullptr);
    EXPECT_TRUE(cap.Contains("ProductDefinitions/Nameless: productItemPrefab"));
    // A path that is set but was never registered is refused like an empty one, with a null
    // result.
    product->productItemPrefab = "Items/NotRegistered";
    EXPECT_EQ(ItemPool::GetItem(product), nullptr);
    EXPECT_EQ(ItemPool::GetItem(nullptr), nullptr);
}

// Every shipped product gets a poolable item with a real stacking box.
TEST(ShippedItems, EveryProductDefinitionHasARegisteredItemTemplate) {
    engine::Engine engine;
    ProductRepo::Install();
    const int registered = RegisterItemTemplates();
    const auto names = engine.resources().ListFolder(ProductRepo::ProductDefinitionPath);
    ASSERT_FALSE(names.empty());
    EXPECT_GE(registered, static_cast<int>(names.size()));
    for (const std::string& path : names) {
        // Cuts off the folder: "A/B" gives "B". Without a slash, find returns npos, npos + 1 wraps
        // to 0 and the whole path is kept.
        const std::string name = path.substr(path.find('/') + 1);
        const auto product = ProductRepo::Get(name, false);
        ASSERT_NE(product, nullptr) << name;
        Item* item = ItemPool::GetItem(product);
        ASSERT_NE(item, nullptr) << name << " -> " << product->productItemPrefab;
        EXPECT_GT(item->Height(), 0.0f) << name;
        EXPECT_GT(item->Size().x * item->Size().z, 0.0f) << name;
    }
}

TEST(ShippedItems, StackingConfigurationLoads) {
    engine::Engine engine;
    engine::LogCapture cap(engine.log());
    const auto& config = ItemPool::CurrentStackingConfig();
    EXPECT_FALSE(cap.Contains("Stacking configuration"));
    EXPECT_GT(config->AnimDuration, 0.0f);
    EXPECT_FLOAT_EQ(config->MoveCurve.Evaluate(0.0f), 0.0f);
    // The move has to end at exactly 1 and the elevation at exactly 0, so that a flight ends on
    // its target with no height left over.
    EXPECT_FLOAT_EQ(config->MoveCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(config->ElevationChange.Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace items_test
