// Motion between drawn frames, on the game clock: a truck's body leans while it turns and settles when it
// drives straight, its wheels stay upright; an item that lands squashes and springs back to its size.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/animator.h"
#include "engine/tween/transform_tweens.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/truck.h"
#include "game/items/item.h"
#include "game/startup/game_startup.h"
#include "game/state/go_data_truck_supply.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"

namespace {

using frontend::Model;

class MotionTest : public ::testing::Test {
protected:
    // The level is loaded and then stepped 120 times before a test body starts, so each test
    // begins from a running game in a session of its own.
    MotionTest() : session_(std::make_unique<GameSession>(GameStartOptions{})) {
        EXPECT_TRUE(session_->RunUntilLevelLoaded());
        for (int i = 0; i < 120; ++i)
            engine().Step();
    }
    engine::Engine& engine() { return session_->engine(); }
    // Steps the game once and then extracts, always with the same motion state, so what is drawn
    // can depend on earlier frames. The returned list is the fixture's own and changes with the
    // next call.
    const frontend::DrawList& Frame() {
        engine().Step();
        frontend::ExtractScene(frontend::SceneIndex::Build(), list_, &motion_);
        return list_;
    }
    // How far the drawn instance nearest `at` is rolled about its forward axis (radians).
    float Roll(Model model, glm::vec3 at) {
        const frontend::ModelInstance* nearest = nullptr;
        for (const auto& instance : list_.instances(model))
            if (!nearest || glm::distance(glm::vec3(instance.transform[3]), at) <
                                glm::distance(glm::vec3(nearest->transform[3]), at))
                nearest = &instance;
        // A model with no instance reads as upright.
        if (!nearest) return 0.0f;
        // Normalising the columns takes out the instance's scale, leaving pure directions.
        const glm::vec3 up = glm::normalize(glm::vec3(nearest->transform[1]));
        const glm::vec3 forward = glm::normalize(glm::vec3(nearest->transform[2]));
        // This side axis is level, being square to the world's up. An upright body has its up at
        // right angles to it, giving a dot product of 0; a roll of r gives sin(r), which asin
        // turns back into a signed angle.
        const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
        // Rounding can push the product just past 1, where asin would return NaN.
        return std::asin(glm::clamp(glm::dot(up, side), -1.0f, 1.0f));
    }

    std::unique_ptr<GameSession> session_;
    frontend::DrawList list_;
    // Lives as long as the test, so leaning, squashing and confetti can run over many frames.
    frontend::MotionState motion_;
};

TEST_F(MotionTest, ATurningTruckLeansAndSettlesWhenItDrivesStraight) {
    Truck* truck = engine().FindObjectOfType<Truck>();
    ASSERT_NE(truck, nullptr);
    engine::Transform& t = *truck->transform();
    Frame();
    EXPECT_NEAR(Roll(Model::TruckBody, t.position()), 0.0f, 1e-4f);
    // A quarter turn a second, for half a second.
    for (int i = 0; i < 30; ++i) {
        // Multiplying on the left turns the truck about the world's vertical axis. Thirty steps of
        // 1.5 degrees make 45 degrees in all.
        t.SetRotation(glm::angleAxis(glm::radians(1.5f), glm::vec3(0, 1, 0)) * t.rotation());
        Frame();
    }
    // Keeps its sign, to be compared with the lean of the opposite turn.
    const float leaning = Roll(Model::TruckBody, t.position());
    EXPECT_GT(std::abs(leaning), 0.05f);
    EXPECT_NEAR(Roll(Model::Wheel, t.position()), 0.0f, 1e-3f) << "the wheels stay on the road";
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(Roll(Model::TruckBody, t.position()), 0.0f, 0.01f);

    // Turning the other way leans the other way.
    for (int i = 0; i < 30; ++i) {
        t.SetRotation(glm::angleAxis(glm::radians(-1.5f), glm::vec3(0, 1, 0)) * t.rotation());
        Frame();
    }
    // The product is negative only when the two leans have opposite signs, so the test doesn't fix
    // which side a given turn leans to.
    EXPECT_LT(Roll(Model::TruckBody, t.position()) * leaning, 0.0f);
}

TEST_F(MotionTest, AnItemThatLandsSquashesAndSpringsBack) {
    Item* item = engine().FindObjectOfType<Item>();
    ASSERT_NE(item, nullptr);
    item->InUse = true;
    const glm::vec3 start = item->transform()->position();
    // Finds the item among the drawn instances by position. An instance's origin lies at the
    // item's base, half its height below the item's transform, so that half is added back before
    // comparing. The length of the instance's second column is its vertical scale, which is the
    // height drawn.
    const auto height = [&] {
        for (const Model model : {Model::Crate, Model::RawItem})
            for (const auto& instance : list_.instances(model))
                if (glm::distance(glm::vec3(instance.transform[3]) + glm::vec3(0, item->Size().y * 0.5f, 0),
                                  item->transform()->position()) < 1e-3f)
                    return glm::length(glm::vec3(instance.transform[1]));
        // Reports the miss and still returns a float, as the lambda must; the 0 is no real height.
        ADD_FAILURE() << "the item is not drawn";
        return 0.0f;
    };
    item->SetFlight(engine::DOMove(item->transform(), start + glm::vec3(0.0f, 0.0f, 1.0f), 0.2f));
    float inFlight = 0.0f;
    // The flight is tested before each frame, so the last height kept is from the frame in which
    // the flight ended, and even that one must be full size.
    while (item->InFlight()) {
        Frame();
        inFlight = height();
    }
    EXPECT_NEAR(inFlight, item->Size().y, 1e-3f) << "full size while it flies";
    float lowest = inFlight;
    // Takes the minimum over twelve frames, so the test doesn't depend on which of them shows the
    // deepest squash.
    for (int i = 0; i < 12; ++i) {
        Frame();
        lowest = std::min(lowest, height());
    }
    EXPECT_LT(lowest, item->Size().y * 0.85f) << "squashed as it lands";
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(height(), item->Size().y, 1e-3f) << "back to its size";
}

TEST_F(MotionTest, ADocksLevelRisingThrowsConfettiOverItThatFallsAndIsGone) {
    GridObjectTruckSupply* dock = nullptr;
    // With several docks that qualify, the last one found is used.
    for (GridObjectTruckSupply* d : engine().FindObjectsOfType<GridObjectTruckSupply>())
        if (d->Purchased() && !d->Hidden()) dock = d;
    ASSERT_NE(dock, nullptr);
    // Confetti is drawn with the Block model, but so are other things, such as a worker's packing
    // box, so the tests compare with a count taken beforehand and not with zero.
    const auto pieces = [&] { return list_.instances(Model::Block).size(); };
    Frame();
    const std::size_t before = pieces();
    dock->TSData()->SetLevel(dock->TSData()->Level() + 1);
    Frame();
    ASSERT_GT(pieces(), before);
    // Over the dock, thrown up.
    const glm::vec3 over = dock->transform()->TransformPoint({0.5f, 1.0f, 0.5f});
    float highest = -1e9f;
    for (int i = 0; i < 20; ++i) {
        Frame();
        for (const auto& piece : list_.instances(Model::Block)) {
            const glm::vec3 at(piece.transform[3]);
            // The limit holds for every Block in the list, not just the new pieces, and only level
            // distance counts: height is left out.
            EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(over.x, over.z)), 3.0f);
            highest = std::max(highest, at.y);
        }
    }
    EXPECT_GT(highest, over.y + 0.3f);
    for (int i = 0; i < 60; ++i)
        Frame();
    // An exact match shows that every piece is gone, not merely fallen.
    EXPECT_EQ(pieces(), before);
    // The same level again throws nothing.
    dock->TSData()->SetLevel(dock->TSData()->Level());
    Frame();
    EXPECT_EQ(pieces(), before);
}

TEST_F(MotionTest, AWorkersPackingBoxShowsOpenWhileItemsGoInAndClosedAsTheCrateIsFinished) {
    GridObjectTruckSupply* dock = nullptr;
    for (GridObjectTruckSupply* d : engine().FindObjectsOfType<GridObjectTruckSupply>())
        if (d->Purchased() && !d->Hidden()) dock = d;
    // The null check comes first, so the worker list is never read through a missing dock.
    ASSERT_TRUE(dock && !dock->_packagingWorkers.empty());
    TruckSupplyLoader& worker = *dock->_packagingWorkers.front();
    ASSERT_TRUE(worker._dummyBoxVisual && worker._packageBoxAnimController);
    const auto pieces = [&] { return list_.instances(Model::Block).size(); };
    Frame();
    const std::size_t without = pieces();
    worker._dummyBoxVisual->gameObject()->SetActive(true);
    // The box's visibility and its flaps are driven apart: the object's active state shows the
    // box, and this flag adds the two flaps.
    worker._packageBoxAnimController->SetBool("Open", true);
    Frame();
    EXPECT_EQ(pieces(), without + 3) << "the box and its two flaps";
    worker._packageBoxAnimController->SetBool("Open", false);
    Frame();
    // Only the flag has changed, so the two flaps go and the box itself stays: from three pieces
    // above the baseline to one.
    EXPECT_EQ(pieces(), without + 1) << "closed";
    worker._dummyBoxVisual->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(pieces(), without);
}

} // namespace
