/*
 * Feeds frame durations to a pacer and counts the fixed steps it asks for in return. Time short of
 * a whole step stays in the backlog for the next call, so results depend on the calls before and
 * each case starts its own pacer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/sdl/frame_pacer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Rate {
    const char* name;
    double frameSeconds;
    int frames;
    int expectedSteps;
};

TEST(FramePacer, SimulatedTimeFollowsRealTimeAtAnyDisplayRate) {
    const Rate rates[] = {
        {"60 Hz", 1.0 / 60.0, 600, 600},
        {"144 Hz", 1.0 / 144.0, 1440, 600},
        {"30 Hz", 1.0 / 30.0, 300, 600},
    };
    for (const Rate& rate : rates) {
        frontend::FramePacer pacer(kStep);
        int steps = 0;
        for (int i = 0; i < rate.frames; ++i)
            steps += pacer.Advance(rate.frameSeconds);
        // All three rates cover ten seconds, hence 600 steps. Rounding may leave the last one in
        // the backlog, so one either way is allowed.
        EXPECT_NEAR(steps, rate.expectedSteps, 1) << rate.name;
        EXPECT_LT(pacer.backlog(), kStep) << rate.name;
    }
    // Jittery frames around 60 Hz still add up.
    frontend::FramePacer pacer(kStep);
    int steps = 0;
    for (int i = 0; i < 600; ++i)
        steps += pacer.Advance(i % 2 ? kStep * 0.7 : kStep * 1.3);
    EXPECT_NEAR(steps, 600, 1);
}

TEST(FramePacer, AStallIsCappedInsteadOfCaughtUp) {
    frontend::FramePacer pacer(kStep, 5);
    // Three seconds hold 180 steps; five run and the rest are dropped, so the next frame owes just
    // one.
    EXPECT_EQ(pacer.Advance(3.0), 5);
    EXPECT_LT(pacer.backlog(), kStep);
    EXPECT_EQ(pacer.Advance(kStep), 1);
}

TEST(FramePacer, TimeGoingBackOrUnreadableRunsNothing) {
    frontend::FramePacer pacer(kStep);
    EXPECT_EQ(pacer.Advance(-1.0), 0);
    EXPECT_EQ(pacer.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(pacer.Advance(0.0), 0);
    EXPECT_EQ(pacer.backlog(), 0.0);
}

} // namespace
