#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/FixedStepClock.h"

namespace {

TEST(FixedStepClockTest, RealTimeBecomesWholeStepsWithTheRestCarriedOver) {
    struct Row {
        double frame;
        int steps;
    };
    engine::FixedStepClock clock(1.0f / 60.0f);
    // 1/20 s is three steps; 1/120 s twice is one; a stall is capped at a quarter second (15 steps).
    for (Row r : {Row{1.0 / 20.0, 3}, Row{1.0 / 120.0, 0}, Row{1.0 / 120.0, 1}, Row{1.0 / 30.0, 2},
                  Row{5.0, 15}, Row{0.0, 0}, Row{-1.0, 0}, Row{std::nan(""), 0}})
        EXPECT_EQ(clock.advance(r.frame), r.steps) << r.frame << " s";
    // Over many uneven frames no time is lost or made up: 10 s at 37 frames a second is 600 steps.
    engine::FixedStepClock uneven(1.0f / 60.0f);
    int total = 0;
    for (int i = 0; i < 370; ++i) total += uneven.advance(1.0 / 37.0);
    EXPECT_NEAR(total, 600, 1);
    EXPECT_GE(uneven.alpha(), 0.0f);
    EXPECT_LT(uneven.alpha(), 1.0f);
}

}  // namespace
