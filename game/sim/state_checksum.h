#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// FNV-1a, 64 bits: a fast hash whose value is the same on every machine and build.
class StateHasher {
public:
    void Add(std::string_view bytes);
    void Add(std::int64_t value);
    // Positions are hashed at 1/1024 of a unit, so a hash stands for what a player sees.
    void AddCoordinate(float value);
    std::uint64_t value() const { return hash_; }
    std::string Hex() const;

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The hash of the saved game (as the game manager stores it), the money and every live object of the
// playfield scene in scene order: name, active flag, world position and rotation. The same seed and input
// give the same hash on every run. The HUD is left out, so its layout can change without moving the hash.
std::string GameStateChecksum(engine::Engine& engine, const std::string& playfieldSceneName);
