#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/playfield/grid/facing.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/state/grid_object_data.h"

namespace {

struct Tilt {
    float pitch;
    float roll;
};

// A grid object whose template is tilted (pitch about x, roll about z) in the playfield's angle order.
GridObject* PlaceTilted(PlayField& field, Tilt tilt, Direction direction) {
    engine::Engine::Current().templates().Register("Tilted", [tilt](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("Tilted", parent);
        object->transform()->localRotation = EulerRotation({tilt.pitch, 0.0f, tilt.roll});
        object->AddComponent<GridObject>();
        return object;
    });
    auto record = std::make_shared<GridObjectData>(1, 1, 1, 1);
    record->prefabName = "Tilted";
    record->rotation = direction;
    return field.CreateGridObject(record);
}

} // namespace

// Stations are placed with the same angle order actors turn with: the record's heading replaces the yaw,
// the template's pitch and roll stay, and the object's nose points along that heading whatever its tilt.
TEST(GridRotation, PlacedObjectsKeepTheirTiltAndFaceTheRecordsHeading) {
    engine::Engine engine;
    PlayField* field = engine::GameObject::Create("Field")->AddComponent<PlayField>();
    const Tilt tilts[] = {{20.0f, 0.0f}, {0.0f, 15.0f}, {10.0f, 25.0f}};
    const Direction directions[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};
    for (const Tilt& tilt : tilts)
        for (Direction direction : directions) {
            GridObject* object = PlaceTilted(*field, tilt, direction);
            ASSERT_NE(object, nullptr);
            const float yaw = PlayField::RotationDegrees(direction);
            const glm::quat placed = object->transform()->localRotation;
            const glm::quat expected = EulerRotation({tilt.pitch, yaw, tilt.roll});
            EXPECT_NEAR(std::abs(glm::dot(placed, expected)), 1.0f, 1e-5f)
                << tilt.pitch << "/" << tilt.roll << " " << yaw;

            const glm::vec3 nose = placed * glm::vec3(0, 0, 1);
            const float heading = std::fmod(glm::degrees(std::atan2(nose.x, nose.z)) + 360.0f, 360.0f);
            EXPECT_NEAR(heading, yaw, 1e-3f) << "a tilted template turns to the record's heading";
            // An actor's turn to the same heading leaves the object as it is.
            EXPECT_NEAR(std::abs(glm::dot(FacingRotation(placed, yaw), placed)), 1.0f, 1e-5f);
        }
}

TEST(GridRotation, EulerDegreesReadsBackWhatEulerRotationBuilt) {
    const glm::vec3 cases[] = {{0, 0, 0}, {20, 90, 0}, {-30, 270, 15}, {10, 180, -40}};
    for (const glm::vec3& angles : cases) {
        const glm::vec3 back = EulerDegrees(EulerRotation(angles));
        EXPECT_NEAR(std::abs(glm::dot(EulerRotation(back), EulerRotation(angles))), 1.0f, 1e-5f);
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
}
