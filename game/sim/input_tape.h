#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

// What a player (or the bot) does in one frame: finger presses, moves and releases at screen points, and
// the dock-level purchases its popup's button makes.
enum class PlayerActionKind : std::uint8_t { Press, Move, Release, BuyDockLevel };

struct PlayerAction {
    std::int64_t frame = 0; // the frame before which it is given (0 = before the first simulated frame)
    PlayerActionKind kind = PlayerActionKind::Press;
    int finger = 0;         // for finger actions
    glm::vec2 screen{0.0f}; // pixels, for finger actions
    int dock = 0;           // index in the playfield's docks, for purchases
};

// A run's actions with what they need to be replayed: the level, the seed and the frames run.
struct InputTape {
    static constexpr const char* Magic = "crateworks-input";
    static constexpr int Version = 1;

    int level = 1; // 1-based, as the level files are numbered
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    std::vector<PlayerAction> actions; // in frame order

    std::string ToText() const;
    // Reads a tape written by ToText. On a fault returns nothing and sets `error` to a message naming
    // `fileName`, the line and the field.
    static std::optional<InputTape> FromText(const std::string& text, const std::string& fileName,
                                             std::string& error);
};

// Queues a finger action on the engine's input, as a touch screen would.
void QueueFingerAction(engine::Input& input, const PlayerAction& action);
