#pragma once
#include <cstdint>

namespace engine {

// The one seeded source of every random draw (xoshiro256**, seeded through splitmix64), so a seed
// replays the same game on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max] inclusive of both ends.
    float Range(float min, float max);
    // [0, 1] inclusive.
    float value();

private:
    std::uint64_t s_[4];
};

} // namespace engine
