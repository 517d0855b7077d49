#include <gtest/gtest.h>

#include "game/sim/input_tape.h"

namespace {

TEST(InputTape, WritesAndReadsBackEveryActionExactly) {
    InputTape tape;
    tape.level = 3;
    tape.seed = 18446744073709551615ull;
    tape.frames = 7200;
    tape.actions = {{0, PlayerActionKind::Press, 0, {123.456789f, 0.1f}, 0},
                    {1, PlayerActionKind::Move, 0, {1e-7f, 959.99994f}, 0},
                    {1, PlayerActionKind::Release, 2, {-3.0f, 540.0f}, 0},
                    {30, PlayerActionKind::BuyDockLevel, 0, {}, 4}};
    std::string error;
    const auto read = InputTape::FromText(tape.ToText(), "run.tape", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->seed, tape.seed);
    EXPECT_EQ(read->frames, 7200);
    ASSERT_EQ(read->actions.size(), tape.actions.size());
    for (std::size_t i = 0; i < tape.actions.size(); ++i) {
        const auto& a = tape.actions[i];
        const auto& b = read->actions[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.finger, b.finger);
        EXPECT_EQ(a.screen, b.screen) << "screen points must replay bit for bit";
        EXPECT_EQ(a.dock, b.dock);
    }
}

// A bad tape is refused with the file, the line and the field; nothing half-read is played.
TEST(InputTape, RefusesABadTapeNamingTheFileLineAndField) {
    const std::string header = "crateworks-input 1 level 1 seed 5 frames 100\n";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "bad.tape: line 1: empty file"},
        {"crateworks-input 2 level 1 seed 5 frames 100\n", "bad.tape: line 1: version"},
        {"crateworks-input 1 level 0 seed 5 frames 100\n", "bad.tape: line 1: level"},
        {"crateworks-input 1 level 1 seed -5 frames 100\n", "bad.tape: line 1: seed"},
        {"something else\n", "bad.tape: line 1: header"},
        {header + "3 press 0 10 20\n2 move 0 1 1\n", "bad.tape: line 3: frame"},
        {header + "101 press 0 10 20\n", "bad.tape: line 2: frame"},
        {header + "3 pinch 0 10 20\n", "bad.tape: line 2: action"},
        {header + "3 press 0 10\n", "bad.tape: line 2: finger, x, y"},
        {header + "3 press 0 nan 20\n", "bad.tape: line 2: finger, x, y"},
        {header + "3 move -1 10 20\n", "bad.tape: line 2: finger, x, y"},
        {header + "3 buy x\n", "bad.tape: line 2: dock"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTape::FromText(c.text, "bad.tape", error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

} // namespace
