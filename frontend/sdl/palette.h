#pragma once
#include <glm/vec4.hpp>
#include <string_view>

namespace frontend {

// The colours of the playfield and its labels. Products get one colour each from a fixed palette, picked by
// their id, so a product looks the same on every truck, crate and stack, run after run.
namespace palette {
inline constexpr glm::vec4 kBackground{0.10f, 0.11f, 0.13f, 1.0f};
inline constexpr glm::vec4 kLetterbox{0.0f, 0.0f, 0.0f, 1.0f};
// The ground around the warehouse, past the grid's edges.
inline constexpr glm::vec4 kGround{0.42f, 0.55f, 0.40f, 1.0f};
inline constexpr glm::vec4 kFloor{0.78f, 0.76f, 0.70f, 1.0f};
inline constexpr glm::vec4 kFloorLine{0.70f, 0.68f, 0.62f, 1.0f};
inline constexpr glm::vec4 kWall{0.30f, 0.31f, 0.34f, 1.0f};
inline constexpr glm::vec4 kDock{0.20f, 0.45f, 0.80f, 1.0f};
inline constexpr glm::vec4 kDelivery{0.22f, 0.62f, 0.34f, 1.0f};
inline constexpr glm::vec4 kStation{0.55f, 0.45f, 0.70f, 1.0f};
inline constexpr glm::vec4 kActor{0.95f, 0.70f, 0.15f, 1.0f};
inline constexpr glm::vec4 kCollider{0.35f, 0.35f, 0.40f, 0.85f};
inline constexpr glm::vec4 kOutline{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kHighlight{1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr glm::vec4 kTruckBody{0.25f, 0.28f, 0.34f, 1.0f};
inline constexpr glm::vec4 kTrain{0.55f, 0.20f, 0.20f, 1.0f};
inline constexpr glm::vec4 kLabelBack{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kBarBack{0.1f, 0.1f, 0.12f, 0.85f};
inline constexpr glm::vec4 kBarFill{0.35f, 0.85f, 0.35f, 1.0f};
// A dock not bought yet.
inline constexpr glm::vec4 kDockForSale{0.11f, 0.25f, 0.44f, 1.0f};
} // namespace palette

glm::vec4 ProductColor(std::string_view productId);
// Stations by their template name: docks blue, delivery stations green, walls grey, others violet.
glm::vec4 StationColor(std::string_view prefabName);

} // namespace frontend
