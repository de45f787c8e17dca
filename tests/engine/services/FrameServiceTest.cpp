// Work handed to the frame for later: never run inside the call, run in order at the next service
// step, work handed over meanwhile waiting for the frame after, and a failing piece logged without
// stopping the rest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/services/FrameService.h"

namespace {

using engine::FrameService;

TEST(FrameServiceTest, LaterWorkRunsInOrderWithTheNextStep) {
    testing_support::TestEngine t;
    std::string ran;
    FrameService::later(t.engine, [&] {
        ran += "a";
        FrameService::later(t.engine, [&] { ran += "c"; });
    });
    FrameService::later(t.engine, [] { throw std::runtime_error("no disk"); });
    FrameService::later(t.engine, [&] { ran += "b"; });
    EXPECT_EQ(ran, "");
    engine::LogCapture log;
    t.frames(1);
    EXPECT_EQ(ran, "ab") << "work handed over while running waits";
    EXPECT_TRUE(log.hasError("no disk"));
    t.frames(1);
    EXPECT_EQ(ran, "abc");
    t.frames(1);
    EXPECT_EQ(ran, "abc") << "each piece runs once";
}

}  // namespace
