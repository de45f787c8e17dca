/*
 * Feeds a hand-made series of frame intervals and work times into the statistics and checks
 * percentiles and average rate.
 */
#include <gtest/gtest.h>

#include "engine/platform/FrameStats.h"

using engine::FrameStats;

TEST(FrameStats, NearestRankPercentilesAndAverageRate) {
    FrameStats s;
    EXPECT_EQ(s.intervalPercentile(50), 0.0);
    for (int i = 1; i <= 100; ++i) s.add(i % 10 == 0 ? 40.0 : 16.0, i);  // every tenth frame a hitch
    EXPECT_EQ(s.count(), 100u);
    EXPECT_DOUBLE_EQ(s.intervalPercentile(50), 16.0);
    EXPECT_DOUBLE_EQ(s.intervalPercentile(90), 16.0);
    // Sorted, ranks 1 to 90 hold 16 ms and ranks 91 to 100 hold 40 ms, so the value jumps here.
    EXPECT_DOUBLE_EQ(s.intervalPercentile(91), 40.0);
    EXPECT_DOUBLE_EQ(s.intervalPercentile(100), 40.0);
    EXPECT_DOUBLE_EQ(s.workPercentile(99), 99.0);
    EXPECT_NEAR(s.averageFps(), 1000.0 / 18.4, 1e-9);
    EXPECT_NE(s.report().find("p99"), std::string::npos);
}
