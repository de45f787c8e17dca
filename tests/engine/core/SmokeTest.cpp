/*
 * Checks that three frames of a fresh engine count as three.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"

TEST(Smoke, EngineTicks) {
    testing_support::TestEngine t;
    t.frames(3);
    EXPECT_EQ(t.engine.time().frameCount(), 3u);
}
