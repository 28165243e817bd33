/*
 * Checks how many ticks a fixed-step clock runs for each frame and what time it leaves in its
 * bank. Frames go through a helper that ignores the tick's argument and returns the count; it
 * takes the clock by reference, so the bank carries from frame to frame. The last test calls
 * advance() itself to add up the time handed to the ticks.
 */
#include <gtest/gtest.h>
#include <vector>
#include "platform/base/fixed_step.h"

namespace {
struct Frame {
    double dt;
    int ticks;
};

int run(engine::FixedStepClock& c, double dt, bool paused = false) {
    return c.advance(dt, paused, [](double) {});
}
}  // namespace

TEST(FixedStep, TicksPerFrameFollowTheBank) {
    const double T = 0.025;
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"steady frames run one tick each", {{T, 1}, {T, 1}, {T, 1}}},
        {"a slow frame catches up", {{T, 1}, {2 * T, 2}, {3 * T, 3}}},
        {"a stall beyond 20 steps runs one tick and drops the time", {{T, 1}, {0.8, 1}, {T, 1}}},
        {"an early frame still ticks, the bank goes negative and later frames make up",
         {{T * 0.4, 1}, {T * 0.4, 0 + 1}, {T * 1.9, 1}, {T * 1.3, 1}}},
        {"dt of zero empties the bank", {{T * 1.9, 1}, {0, 1}, {T, 1}}},
    };
    for (const auto& c : cases) {
        engine::FixedStepClock clock(T);
        int i = 0;
        for (const auto& f : c.frames) EXPECT_EQ(run(clock, f.dt), f.ticks) << c.what << ", frame " << i++;
    }
}

TEST(FixedStep, EarlyFramesBorrowTime) {
    engine::FixedStepClock clock(0.25);  // binary fractions keep the sums exact
    run(clock, 0.125);                   // one tick, bank -0.125
    EXPECT_EQ(clock.bank(), -0.125);
    EXPECT_EQ(run(clock, 0.5), 1);  // bank 0.375 -> one tick leaves 0.125
    EXPECT_EQ(clock.bank(), 0.125);
    // 0.125 + 0.375 is 0.5, exactly two steps.
    EXPECT_EQ(run(clock, 0.375), 2);
    EXPECT_EQ(clock.bank(), 0);
}

TEST(FixedStep, PausedRunsNothingAndEmptiesTheBank) {
    engine::FixedStepClock clock(0.025);
    // 0.06 is two steps and a rest, so the bank is not already empty when the pause comes.
    run(clock, 0.06);
    EXPECT_EQ(run(clock, 0.1, true), 0);
    EXPECT_EQ(clock.bank(), 0);
    double total = 0;
    // 0.8 is 32 steps, past the limit of 20, so a single tick gets it all.
    clock.advance(0.8, false, [&](double t) { total += t; });
    EXPECT_NEAR(total, 0.8, 1e-9);  // the stalled step carries the whole bank
}
