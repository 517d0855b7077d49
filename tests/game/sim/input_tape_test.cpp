/*
 * Checks the text form of a recorded input tape: what is written reads back exactly, bad text is
 * refused with a precise message, and a replay under different settings is described. A tape goes
 * through ToText and then FromText, which gives either a tape or nothing plus an error that starts
 * with the file name it was passed. Two layouts are covered: version 1 has a single header line,
 * while version 2 adds the ads setting to the header and a content line before the events. The
 * settings read from a tape are what TapeSettingsMismatch compares with those of the current run.
 */
#include <gtest/gtest.h>

#include "game/sim/input_tape.h"

namespace {

using Kind = engine::Input::EventKind;

TEST(InputTape, WritesAndReadsBackEveryEventExactly) {
    InputTape tape;
    tape.level = 3;
    // The largest unsigned 64-bit value, which a parser going through a signed integer or a double
    // would not bring back.
    tape.seed = 18446744073709551615ull;
    tape.frames = 7200;
    // The list mixes awkward cases: two events in one frame, a negative coordinate, a release
    // without a position, events with finger -1, and floats such as 959.99994 that turn into a
    // neighbour if printed with too few digits.
    tape.events = {
        {0, {Kind::Press, 0, {123.456789f, 0.1f}}}, {1, {Kind::Move, 0, {1e-7f, 959.99994f}}},
        {1, {Kind::Release, 2, {-3.0f, 540.0f}}},   {2, {Kind::Release, 1, {}, engine::Key::Count, false}},
        {5, {Kind::Hover, -1, {10.5f, 20.25f}}},    {30, {Kind::KeyDown, -1, {}, engine::Key::P}},
        {31, {Kind::KeyUp, -1, {}, engine::Key::P}}};
    std::string error;
    const auto read = InputTape::FromText(tape.ToText(), "run.tape", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->seed, tape.seed);
    EXPECT_EQ(read->frames, 7200);
    // The sizes have to match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(read->events.size(), tape.events.size());
    for (std::size_t i = 0; i < tape.events.size(); ++i) {
        const auto& a = tape.events[i];
        const auto& b = read->events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.event.kind, b.event.kind) << i;
        EXPECT_EQ(a.event.finger, b.event.finger) << i;
        // Exact float equality is intended, since a tolerance would hide a point that moved
        // slightly in the text form.
        EXPECT_EQ(a.event.position, b.event.position) << "screen points must replay bit for bit";
        EXPECT_EQ(a.event.key, b.event.key) << i;
        EXPECT_EQ(a.event.hasPosition, b.event.hasPosition) << i;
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
        {"crateworks-input 3 level 1 seed 5 frames 100 ads on\ncontent\n", "bad.tape: line 1: version"},
        {"crateworks-input 2 level 1 seed 5 frames 100\n", "bad.tape: line 1: header"},
        {"crateworks-input 2 level 1 seed 5 frames 100 ads maybe\ncontent\n", "bad.tape: line 1: ads"},
        {"crateworks-input 2 level 1 seed 5 frames 100 ads on\n", "bad.tape: line 1: content"},
        {"crateworks-input 2 level 1 seed 5 frames 100 ads on\n3 press 0 10 20\n",
         "bad.tape: line 2: content"},
        {"crateworks-input 2 level 1 seed 5 frames 100 ads on\ncontent \n", "bad.tape: line 2: content"},
        {"crateworks-input 2 level 1 seed 5 frames 100 ads on\ncontent\n3 pinch 0 1 1\n",
         "bad.tape: line 3: event"},
        {"crateworks-input 1 level 0 seed 5 frames 100\n", "bad.tape: line 1: level"},
        {"crateworks-input 1 level 99 seed 5 frames 100\n",
         "bad.tape: line 1: level: \"99\" is not one of the game's levels, 1 to 6"},
        {"crateworks-input 1 level 1 seed 5 frames 9223372036854775807\n", "bad.tape: line 1: frames"},
        {"crateworks-input 1 level 1 seed 5 frames -1\n", "bad.tape: line 1: frames"},
        {"crateworks-input 1 level 1 seed -5 frames 100\n", "bad.tape: line 1: seed"},
        {"something else\n", "bad.tape: line 1: header"},
        {header + "3 press 0 10 20\n2 move 0 1 1\n", "bad.tape: line 3: frame"},
        {header + "100 press 0 10 20\n", "bad.tape: line 2: frame"},
        {header + "3 pinch 0 10 20\n", "bad.tape: line 2: event"},
        {header + "3 press 0 10\n", "bad.tape: line 2: press"},
        {header + "3 press 0 nan 20\n", "bad.tape: line 2: press"},
        {header + "3 move -1 10 20\n", "bad.tape: line 2: move"},
        {header + "3 keydown 99\n", "bad.tape: line 2: keydown"},
        {header + "3 hover 1\n", "bad.tape: line 2: hover"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(InputTape::FromText(c.text, "bad.tape", error)) << c.text;
        // Finding the text at position 0 makes this a prefix test: file, line and field are fixed,
        // while the explanation after them may vary.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// A tape keeps whether ads were served and the content folder, so a replay under others can be refused by
// name; a version 1 tape, which keeps neither, still reads and writes back as it was.
TEST(InputTape, KeepsTheAdsSettingAndTheContentFolder) {
    InputTape tape;
    // The run has to be longer than the event's frame 3, or the tape would be refused for a reason
    // this test is not about.
    tape.frames = 10;
    tape.events = {{3, {Kind::Press, 0, {1.0f, 2.0f}}}};
    // The folder values cover none at all, a path with a space in it, which must not be cut at the
    // space, and a short path.
    for (const TapeSettings& settings :
         {TapeSettings{true, ""}, TapeSettings{false, "/home/me/my content"}, TapeSettings{true, "/c"}}) {
        tape.settings = settings;
        std::string error;
        const auto read = InputTape::FromText(tape.ToText(), "run.tape", error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(read->settings);
        EXPECT_EQ(*read->settings, settings) << tape.ToText();
        // The content line must be taken neither for an event nor in place of one.
        EXPECT_EQ(read->events.size(), 1u);
    }
    const std::string old = "crateworks-input 1 level 2 seed 5 frames 100\n3 press 0 10 20\n";
    std::string error;
    const auto read = InputTape::FromText(old, "old.tape", error);
    ASSERT_TRUE(read) << error;
    // Settings stay absent instead of becoming defaults, so an old tape is not mistaken for one
    // recorded without ads.
    EXPECT_FALSE(read->settings);
    // With no settings the writer goes back to the version 1 layout, and the text has to match
    // character for character.
    EXPECT_EQ(read->ToText(), old);
}

TEST(InputTape, AReplayUnderOtherSettingsNamesEachDifference) {
    // A tape without recorded settings matches any run, as there is nothing to compare. An empty
    // folder stands for the shipped content and is named that way in the message.
    const struct {
        std::optional<TapeSettings> recorded;
        TapeSettings run;
        std::string expected; // empty: it may be replayed
    } cases[] = {
        {TapeSettings{false, ""}, {false, ""}, ""},
        {std::nullopt, {true, "/x"}, ""},
        {TapeSettings{true, ""}, {false, ""}, "it was recorded with --ads, this run has no --ads"},
        {TapeSettings{false, ""}, {true, ""}, "it was recorded without --ads, this run has --ads"},
        {TapeSettings{false, "/a"},
         {false, ""},
         "it was recorded on content folder /a, this run plays the shipped content"},
        {TapeSettings{true, ""},
         {false, "/b"},
         "it was recorded with --ads, this run has no --ads; it was recorded on the shipped content, this "
         "run "
         "plays content folder /b"},
    };
    // When both settings differ, the ads part comes first and the two are joined by a semicolon.
    for (const auto& c : cases)
        EXPECT_EQ(TapeSettingsMismatch(c.recorded, c.run), c.expected);
}

// The bounds are the ones named: the last level and the longest run are still read.
TEST(InputTape, ReadsTheLastLevelAndTheLongestRun) {
    InputTape tape;
    tape.level = InputTape::LevelCount();
    // The limit itself is allowed. At 60 frames a second it is three days: 3 x 24 x 60 x 60 x 60 =
    // 15,552,000 frames.
    tape.frames = InputTape::MaxFrames;
    std::string error;
    const auto read = InputTape::FromText(tape.ToText(), "long.tape", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 6);
    EXPECT_EQ(read->frames, 3 * 24 * 60 * 60 * 60);
    // One frame more is refused. The writer does not check the limit, so the reader has to.
    tape.frames = InputTape::MaxFrames + 1;
    EXPECT_FALSE(InputTape::FromText(tape.ToText(), "long.tape", error));
}

} // namespace
