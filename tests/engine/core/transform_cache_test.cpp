// World placements are cached; any change to a local field, a parent's field or the parent itself must
// show at once, however deep the chain.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using engine::Engine;
using engine::GameObject;

TEST(TransformCache, ChangesAnywhereUpTheChainShowAtOnce) {
    Engine engine;
    auto* root = GameObject::Create("root")->transform();
    auto* middle = GameObject::Create("middle", root)->transform();
    auto* leaf = GameObject::Create("leaf", middle)->transform();
    auto* other = GameObject::Create("other")->transform();
    leaf->localPosition = {1, 0, 0};
    EXPECT_EQ(leaf->position(), glm::vec3(1, 0, 0));

    root->localPosition = {0, 5, 0};
    EXPECT_EQ(leaf->position(), glm::vec3(1, 5, 0));
    middle->localScale = {2, 2, 2};
    EXPECT_EQ(leaf->position(), glm::vec3(2, 5, 0));
    root->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(leaf->position().z, -2.0f, 1e-5f);
    leaf->localPosition = {0, 1, 0};
    EXPECT_NEAR(leaf->position().y, 7.0f, 1e-5f);

    other->localPosition = {100, 0, 0};
    leaf->SetParent(other, false);
    EXPECT_EQ(leaf->position(), glm::vec3(100, 1, 0));
    other->localPosition = {-100, 0, 0};
    EXPECT_EQ(leaf->TransformPoint({0, 0, 0}), glm::vec3(-100, 1, 0));
}

// Placing by world position under a parent reads the parent's inverse, which is kept beside its matrix:
// it must follow every change of the parent's chain too.
TEST(TransformCache, WorldPlacementUnderAMovedParentUsesItsNewInverse) {
    Engine engine;
    auto* root = GameObject::Create("root")->transform();
    auto* parent = GameObject::Create("parent", root)->transform();
    auto* child = GameObject::Create("child", parent)->transform();
    parent->localPosition = {3, 0, 0};
    child->SetPosition({1, 1, 1});
    EXPECT_EQ(child->localPosition, glm::vec3(-2, 1, 1));

    root->localScale = {2, 2, 2}; // the parent's world matrix changes through its own parent
    child->SetPosition({1, 1, 1});
    EXPECT_EQ(child->position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(child->localPosition, glm::vec3(-2.5f, 0.5f, 0.5f));
    parent->localPosition = {0, 0, 0}; // its inverse was last made with the parent at x = 3
    EXPECT_EQ(parent->InverseTransformPoint({2, 2, 2}), glm::vec3(1, 1, 1));
}
