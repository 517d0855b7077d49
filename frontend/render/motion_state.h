#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace frontend {

// What the picture remembers from one frame to the next, for motion the scene's state alone does not give:
// how fast each truck turns (it leans into the turn), drops refused at a dock (a notice fades there), when
// each item landed (it squashes), each dock's level (a rise throws confetti), the money (a drop, anything
// bought, sparkles at the counter), and which money floaters have been seen (each sends coins flying to the
// money counter). Advanced on the engine's clocks by the frames that are drawn; a single picture (a
// screenshot) starts with it empty.
struct MotionState {
    struct Truck {
        float yaw = 0.0f;       // radians about the vertical
        float lean = 0.0f;      // radians about its own forward, into the turn
        double at = 0.0;        // game seconds of the last look
        std::uint64_t seen = 0; // the extraction that last saw it
    };
    struct Item {
        bool flying = false;
        double landedAt = -1.0; // game seconds, negative before it has landed
    };
    // Confetti thrown from a dock when its level rises: bought or raised, every time.
    struct Burst {
        glm::vec3 origin; // world
        double startedAt; // game seconds
        int seed;         // tells bursts apart
    };
    static constexpr double kBurstSeconds = 1.1;
    struct Coin {
        glm::vec2 from, to; // screen points
        double startsAt;    // unscaled seconds
    };
    static constexpr double kCoinSeconds = 0.7;
    // Money spent: a sparkle bursts from the money counter.
    struct Spend {
        double startedAt; // unscaled seconds
        int seed;
    };

    // A drop refused at a dock (a dock for sale, or one with a truck): its notice fades over the dock.
    struct Refusal {
        const void* dock;
        glm::vec3 at;      // world, over the dock
        const char* words; // "Buy this dock first" or "Busy"
        double startedAt;  // unscaled seconds
    };
    static constexpr double kRefusalSeconds = 1.1;
    // A refused line, kept once the game has taken it away: it glows on red and fades.
    struct RefusedLine {
        const void* line;
        std::vector<glm::vec3> points; // world
        float width;
        double startedAt; // unscaled seconds
    };
    static constexpr double kAfterglowSeconds = 0.7;

    std::uint64_t extraction = 0; // counts the frames extracted
    std::unordered_map<const void*, Truck> trucks;
    std::unordered_map<const void*, Item> items;
    std::unordered_map<const void*, int> dockLevels;
    std::unordered_map<const void*, float> forkHeights; // units up the mast
    std::vector<Burst> bursts;
    std::unordered_set<const void*> floatersSeen;
    std::vector<Coin> coins;
    std::vector<Spend> spends;
    std::vector<Refusal> refusals;
    std::vector<RefusedLine> refusedLineGlows;
    std::unordered_set<const void*> refusedLines; // red lines that already gave their notice
    double money = -1.0;                          // the money last seen, negative before any
    int spendCount = 0;
};

} // namespace frontend
