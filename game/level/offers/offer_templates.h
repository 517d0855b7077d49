#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/json.h"

namespace engine {
class Resources;
}
class PackagingPlayfield;
class TruckArea;

// The offers' authored content: the mascot and money bag templates and where the offers stand beside the
// truck area, read from "Templates/Offers/".
namespace OfferTemplates {

constexpr const char* MascotTemplate = "Mascot";
constexpr const char* MoneyBagTemplate = "MoneyBag";
constexpr const char* MascotFile = "Templates/Offers/Mascot";
constexpr const char* MoneyBagFile = "Templates/Offers/MoneyBag";
constexpr const char* PlacesFile = "Templates/Offers/OfferPlaces";

// Entry i of the three lists is the product, the model shown for it and the booster it starts.
struct MascotDesc {
    std::vector<std::string> products;
    std::vector<std::string> models;
    std::vector<std::string> boosterIds;
    float speed = 4.0f;
    float rotationSpeed = 8.0f;
    glm::vec3 colliderCenter{0.0f, 0.5f, 0.0f};
    glm::vec3 colliderSize{1.0f, 1.0f, 1.0f};
    glm::vec3 bubblePoint{0.0f, 1.6f, 0.0f};
    std::string appearSound;
    void Read(const engine::json::Json& in, const std::string& where);
};

struct MoneyBagDesc {
    glm::vec3 colliderCenter{0.0f, 0.4f, 0.0f};
    glm::vec3 colliderSize{0.8f, 0.8f, 0.8f};
    std::string dropSound;
    void Read(const engine::json::Json& in, const std::string& where);
};

// Grid cells [row, column] of the truck area's board, and the mascot's timings.
struct OfferPlaces {
    glm::ivec2 mascotIdleCell{35, 3};
    glm::ivec2 mascotStartCell{35, 4};
    glm::ivec2 parkingAssistantCell{35, 1};
    float movableBoosterInterval = 60.0f;
    float movableBoosterWaitTime = 20.0f;
    int truckGenerationCount = 10;
    void Read(const engine::json::Json& in, const std::string& where);
};

// Reads the three files (a missing or bad one is logged naming its file and field; its defaults stay)
// and registers the mascot and money bag templates with the current engine.
void Register();
// What Register read (defaults before it ran).
const MascotDesc& MascotDescription();
const OfferPlaces& Places();
// The problems of the three files, each naming its file and field; empty when they read cleanly and the
// mascot's lists match in length.
std::vector<std::string> Problems(engine::Resources& resources);

// The offers of a playfield scene: the mascot manager on the playfield, the truck area's mascot points,
// and the parking assistant's object (inactive until the sixth truck). Wires them to the truck area.
void BuildForScene(PackagingPlayfield& field, TruckArea& area);

} // namespace OfferTemplates
