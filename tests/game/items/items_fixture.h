/*
 * Gives the item tests an engine, a known stacking configuration and helpers that make products,
 * stacks and frames. The constructor starts the item pool, installs the configuration and then
 * registers the crate, so each test begins with a product that is ready to stack. Time moves only
 * when a test calls Frames or FinishFlights, which keeps animation states reproducible.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/items/grid_stacker.h"
#include "game/items/item.h"
#include "game/items/item_pool.h"
#include "game/items/item_templates.h"
#include "game/products/product_definition_qz.h"

namespace items_test {

using Kiln::Idle::ItemVisualization::AnimationCurve;
using Kiln::Idle::ItemVisualization::GridStacker;
using Kiln::Idle::ItemVisualization::StackingConfig;
using Kiln::Idle::ItemVisualization::StackVisualizer;

constexpr double kFrame = 1.0 / 60.0;

// A fresh engine with a known stacking configuration and a crate product of a given box size.
class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() {
        auto config = std::make_shared<StackingConfig>();
        // Half a second is 30 frames. FinishFlights runs 40, about 0.67 s, so a longer duration
        // here needs more frames there.
        config->AnimDuration = 0.5f;
        config->MaxElevation = 2.0f;
        config->MaxLean = 0.5f;
        config->MaxSpeed = 4.0f;
        // Straight curves let a test work out the expected positions by hand.
        config->MoveCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        config->StackLeanCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        ItemPool::Initialize(false);
        ItemPool::stackingConfig = config;
        crate = MakeProduct("Crate", {1.0f, 0.5f, 1.0f});
    }

    // A product whose item template is a box of `size`, scaled by `scale`, with `pieces` children.
    ProductDefinitionPtr MakeProduct(const std::string& name, glm::vec3 size,
                                     glm::vec3 scale = glm::vec3(1.0f), int pieces = 0) {
        ItemTemplateDesc desc;
        desc.stackingBounds.size = size;
        desc.scale = scale;
        for (int i = 0; i < pieces; ++i) {
            ItemTemplateDesc::Child child;
            child.name = "Piece" + std::to_string(i);
            // Each piece gets a pose of its own, so mixed-up pieces show: piece 2 sits at x = 0.2,
            // turned 60 degrees about y.
            child.position = {0.1f * static_cast<float>(i), 0.2f, 0.0f};
            child.rotation = {0.0f, 30.0f * static_cast<float>(i), 0.0f};
            child.collider = ItemTemplateDesc::Box{};
            desc.children.push_back(child);
        }
        RegisterItemTemplate("Items/" + name, desc);
        auto product = std::make_shared<ProductDefinitionQZ>();
        product->name = name;
        // Must equal the path registered above, or the pool finds no template and returns null.
        product->productItemPrefab = "Items/" + name;
        return product;
    }

    template <class Stack>
    Stack* MakeStack(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->localPosition = position;
        return go->AddComponent<Stack>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Step(kFrame);
    }
    // Frames enough for any flight of the test configuration to land.
    void FinishFlights() { Frames(40); }

    // Declared before the crate, so it exists when the constructor body runs and outlives the
    // crate.
    engine::Engine engine;
    ProductDefinitionPtr crate;
};

} // namespace items_test
