#pragma once
// The windowed frame loop: poll SDL events (the window takes resizes and close, Input takes the
// rest), as many fixed simulation steps as the real time since the last frame holds
// (FixedStepClock), the swap (vsync) of the frame drawn last time, one draw of the scene blended
// that far into the next step (the DrawBlend service), then a wait to the engine's target frame
// rate (none when uncapped). Swapping after the next simulation lets a software renderer finish a
// frame's pixels on its own threads while the game steps; with finishFrames each frame waits for
// them instead, so its work time is its true cost. The last frame is swapped at once, after an
// optional screenshot of it (3D and UI).
#include "engine/core/Engine.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Window.h"

namespace engine {

class WindowedLoop {
public:
    WindowedLoop(Engine& engine, Window& window, RunOptions options);
    // Runs until quit, the window closes or the frames run out. Returns 0, or 1 when the screenshot
    // could not be written.
    int run();
    const FrameStats& stats() const { return stats_; }

private:
    bool writeScreenshot();

    Engine& engine_;
    Window& window_;
    RunOptions options_;
    FrameStats stats_;
};

}  // namespace engine
