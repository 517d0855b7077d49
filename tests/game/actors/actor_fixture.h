#pragma once
// An actor on the shipped first level: the level file loaded into a playfield's path-finding grid, the actor
// standing on a cell under the playfield with a one-animator skin and speed 2.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/presentation/animator.h"
#include "engine/resources/resources.h"
#include "game/actors/actor.h"
#include "game/economy/effects/effects_system.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/state/level_data.h"

namespace actor_test {

inline engine::GameObject* BuildSkin(const std::string& name, engine::Transform* parent) {
    auto* skin = engine::GameObject::Create(name, parent);
    engine::GameObject::Create("Body", skin->transform())->AddComponent<engine::Animator>();
    return skin;
}

class ActorTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kRow = 10, kCol = 2; // open floor of level1, above its dock wall (row 30)

    void SetUp() override {
        Kiln::EffectsSystem::EffectsSystem::Clear(true);
        for (const char* skin : {"SkinA", "SkinB", "SkinC"})
            engine.templates().Register(
                skin, [skin](engine::Transform* parent) { return BuildSkin(skin, parent); });

        const auto text = engine.resources().LoadText("Levels/level1");
        ASSERT_TRUE(text.has_value());
        level = LevelData::FromText(*text, "Levels/level1");
        field = engine::GameObject::Create("PlayField")->AddComponent<PlayField>();
        field->itemHeight = 0.5f;
        field->SetPlayFieldPos(*level);
        field->CreateGridsForPathFinding(*level, false);
        ASSERT_TRUE(Kiln::EffectsSystem::EffectsSystem::RegisterContext(field, nullptr, true));

        actor = MakeActor("Actor", kRow, kCol);
    }

    // `prepare` authors more of the actor (canvases, stack) before InitActor.
    Actor* MakeActor(const std::string& name, int row, int col,
                     const std::function<void(Actor&)>& prepare = {}) {
        auto* go = engine::GameObject::Create(name, field->transform());
        auto* a = go->AddComponent<Actor>();
        a->skinParent = engine::GameObject::Create("Skins", go->transform())->transform();
        a->availableSkins = {"SkinA", "SkinB", "SkinC"};
        a->SetSkin(0);
        a->actorSpeed.UpdateBaseValue(2.0);
        if (prepare) prepare(*a);
        a->InitActor(field, row, col);
        return a;
    }

    // An action node on a one-cell station at (row, col), offsets zero.
    ActionNode* MakeNode(int row, int col) {
        auto* go = engine::GameObject::Create("Station", field->transform());
        auto* station = go->AddComponent<GridObject>();
        station->rowIdx = row;
        station->colIdx = col;
        auto* node = go->AddComponent<ActionNode>();
        node->gridObject = station;
        return node;
    }

    bool Walking(Actor* a) const { return a->Animators().at(0)->GetBool("IsWalking"); }
    glm::vec3 CellPosition(int row, int col) const { return field->GetGridLocalWorldPosition(row, col); }

    // Seconds of frames until the move ends (or `limit` seconds ran).
    double SecondsUntilStopped(const engine::RoutineHandle& move, double limit = 30.0) {
        int frames = 0;
        while (move.running() && frames < limit / kFrame) {
            runner.Step();
            ++frames;
        }
        return frames * kFrame;
    }

    engine::Engine engine;
    engine::HeadlessRunner runner{engine, kFrame};
    engine::LogCapture log{engine.log()};
    LevelDataPtr level;
    PlayField* field = nullptr;
    Actor* actor = nullptr;
};

} // namespace actor_test
