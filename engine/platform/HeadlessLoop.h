#pragma once
// The headless frame loop: no window, no drawing, no SDL video. Fixed time step, as fast as the
// machine goes, so a seeded run replays exactly.
#include "engine/core/Engine.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/RunOptions.h"

namespace engine {

class HeadlessLoop {
public:
    HeadlessLoop(Engine& engine, RunOptions options);
    int run();
    const FrameStats& stats() const { return stats_; }

private:
    Engine& engine_;
    RunOptions options_;
    FrameStats stats_;
};

}  // namespace engine
