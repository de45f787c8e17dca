#pragma once
// The windowed frame loop: poll SDL events (the window takes resizes and close, Input takes the
// rest), as many fixed simulation steps as the real time since the last frame holds
// (FixedStepClock), the swap (vsync) of the frame drawn last time, one draw of the scene blended
// that far into the next step (the DrawBlend service), then a wait to the engine's target frame
// rate (none when uncapped). Swapping after the next simulation lets a software renderer finish a
// frame's pixels on its own threads while the game steps; with finishFrames each frame waits for
// them instead, so its work time is its true cost. The last frame is swapped at once, after an
// optional screenshot of it (3D and UI). The desktop runs it as a blocking loop (run); the browser
// calls frame() from its animation frames, which do the waiting.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/DrawBlend.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Window.h"

namespace engine {

class WindowedLoop {
public:
    WindowedLoop(Engine& engine, Window& window, RunOptions options);
    // Runs until quit, the window closes or the frames run out. Returns result().
    int run();
    // One frame; false once it was the last (or there is none to run).
    bool frame();
    // When the next frame is due at the engine's target frame rate (seconds of the loop's clock); 0 when
    // it is due at once.
    double nextFrameDue() const;
    // 0, or 1 when the screenshot could not be written.
    int result() const { return rc_; }
    const FrameStats& stats() const { return stats_; }
    static double nowSeconds();

private:
    bool writeScreenshot();
    // The frame before this one, now that the time between their starts is known.
    void recordFrame(double nextStart);

    Engine& engine_;
    Window& window_;
    RunOptions options_;
    FrameStats stats_;
    FixedStepClock clock_;
    std::shared_ptr<DrawBlend> blend_ = std::make_shared<DrawBlend>();
    int frame_ = 0;
    int rc_ = 0;
    double last_ = 0.0;
    // The swap of a frame waits until the simulation of the next one has run: a software renderer
    // finishes the frame's pixels on its own threads meanwhile.
    bool drawnUnshown_ = false;
    bool recordPending_ = false;
    double pendingStart_ = 0.0;
    double pendingWorkEnd_ = 0.0;
    FrameSplit pendingSplit_;
};

}  // namespace engine
