#pragma once
#include <optional>
#include <string>

// The levels a run plays, 1-based and inclusive.
struct LevelRange {
    int first = 1;
    int last = 1;
};

// "A-B" or "A" (A = B), with 1 <= A <= B; nothing for any other text.
std::optional<LevelRange> ParseLevelRange(const std::string& text);
