/*
 * Checks that a created object keeps the name it was given.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"

TEST(EngineSmoke, CreatesAnObject) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("a");
    EXPECT_EQ(go->name(), "a");
}
