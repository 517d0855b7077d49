/*
 * Picks colours from names alone: a product's by hashing its id into a fixed table, a station's by
 * looking for words in its template name.
 */
#include "frontend/sdl/palette.h"

#include <array>
#include <cstdint>

namespace frontend {

namespace {
// Order and length both decide the mapping: adding, removing or moving an entry changes which
// products get which colour. Ids whose hashes leave the same remainder share a colour.
constexpr std::array<glm::vec4, 10> kProductColors = {{
    {0.90f, 0.30f, 0.25f, 1.0f}, // red
    {0.98f, 0.62f, 0.18f, 1.0f}, // orange
    {0.95f, 0.85f, 0.25f, 1.0f}, // yellow
    {0.45f, 0.80f, 0.30f, 1.0f}, // green
    {0.20f, 0.75f, 0.75f, 1.0f}, // teal
    {0.30f, 0.55f, 0.95f, 1.0f}, // blue
    {0.60f, 0.40f, 0.90f, 1.0f}, // violet
    {0.92f, 0.45f, 0.75f, 1.0f}, // pink
    {0.60f, 0.42f, 0.25f, 1.0f}, // brown
    {0.85f, 0.85f, 0.88f, 1.0f}, // white
}};

// FNV-1a: stable across runs and platforms, unlike std::hash.
std::uint32_t StableHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Unsigned, since a signed char above 127 would sign-extend and hash differently between
    // platforms.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
} // namespace

glm::vec4 ProductColor(std::string_view productId) {
    return kProductColors[StableHash(productId) % kProductColors.size()];
}

glm::vec4 StationColor(std::string_view prefabName) {
    // The first match wins and case counts: a name with both Dock and Wall in it is coloured as a
    // dock.
    if (Contains(prefabName, "Dock")) return palette::kDock;
    if (Contains(prefabName, "Delivery")) return palette::kDelivery;
    if (Contains(prefabName, "Wall")) return palette::kWall;
    return palette::kStation;
}

} // namespace frontend
