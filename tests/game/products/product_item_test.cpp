/*
 * Checks that a product definition generates items from a registered template and that an item
 * reports bounds in its own space. The fixture registers a two-box crate, so the expected bounds
 * can be worked out by hand. An item takes its bounds from its boxes or from the definition, keeps
 * the first result, and can have it overridden and reset.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/products/product_definition_qz.h"
#include "game/products/product_item.h"

namespace {

void ExpectBounds(const Bounds& actual, const Bounds& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.center[axis], expected.center[axis], 1e-4f) << axis;
        EXPECT_NEAR(actual.size[axis], expected.size[axis], 1e-4f) << axis;
    }
}

class ProductItemTest : public ::testing::Test {
protected:
    ProductItemTest() {
        // An item of two boxes: one at its root, one on a child moved up and scaled.
        engine_.templates().Register("Crate", [](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create("Crate", parent);
            root->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
            engine::GameObject* lid = engine::GameObject::Create("Lid", root->transform());
            // In the root's space the lid reaches from -1 to 1 in x, as its width of 1 is scaled
            // by 2, and from 0.75 to 1.25 in y, as its height of 0.5 is centred on 1.
            lid->transform()->localPosition = {0.0f, 1.0f, 0.0f};
            lid->transform()->localScale = {2.0f, 1.0f, 1.0f};
            lid->AddComponent<engine::BoxCollider>()->size = {1.0f, 0.5f, 1.0f};
            return root;
        });
        definition_->productItemPrefab = "Crate";
    }
    engine::Engine engine_;
    ProductDefinitionPtr definition_ = std::make_shared<ProductDefinitionQZ>();
};

TEST_F(ProductItemTest, GenerateMakesAnItemOfTheDefinitionUnderTheParent) {
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    ProductItem* item = definition_->Generate(shelf->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->definition, definition_);
    EXPECT_EQ(item->transform()->parent(), shelf->transform());

    ProductItem* seen = nullptr;
    item->Destroyed.Subscribe([&](ProductItem* destroyed) { seen = destroyed; });
    // The event is checked after a step, and the pointer it delivered is only compared, never
    // followed, because the item may be gone by then.
    engine_.Destroy(item->gameObject());
    engine_.Step();
    EXPECT_EQ(seen, item);

    // No template is registered under this name, so Generate returns null instead of an empty
    // item.
    definition_->productItemPrefab = "Nothing";
    EXPECT_EQ(definition_->Generate(nullptr), nullptr);
}

TEST_F(ProductItemTest, BoundsEncloseTheItemsBoxesUnlessTheDefinitionSetsItsOwn) {
    ProductItem* item = definition_->Generate(nullptr);
    item->transform()->localPosition = {5.0f, 0.0f, 0.0f}; // its own space doesn't move with it
    // The root box gives -0.5 to 0.5 on each axis. The lid widens x to -1 and 1 and raises the top
    // to 1.25.
    ExpectBounds(item->bounds(), Bounds::FromMinMax({-1.0f, -0.5f, -0.5f}, {1.0f, 1.25f, 0.5f}));

    definition_->useCustomBounds = true;
    definition_->customBounds = {{0.0f, 0.2f, 0.0f}, {0.4f, 0.4f, 0.4f}};
    // Kept from the first read.
    ExpectBounds(item->bounds(), Bounds::FromMinMax({-1.0f, -0.5f, -0.5f}, {1.0f, 1.25f, 0.5f}));
    // The new item has not read its bounds yet, so it picks up the custom ones that the first item
    // ignores.
    ProductItem* custom = definition_->Generate(nullptr);
    ExpectBounds(custom->bounds(), definition_->customBounds);

    const Bounds before = custom->bounds();
    custom->OverrideBounds({{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}});
    ExpectBounds(custom->bounds(), {{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}});
    // Drops the override, so the bounds come from the definition again.
    custom->ResetBounds();
    ExpectBounds(custom->bounds(), before);
}

} // namespace
