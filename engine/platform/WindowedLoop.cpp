#include "engine/platform/WindowedLoop.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Image.h"

namespace engine {
namespace {

// Sleeps most of the way, then spins: SDL_Delay alone overshoots by a millisecond or more.
void waitUntil(double deadline) {
    for (;;) {
        double left = deadline - WindowedLoop::nowSeconds();
        if (left <= 0.0) return;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

}  // namespace

double WindowedLoop::nowSeconds() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

WindowedLoop::WindowedLoop(Engine& engine, Window& window, RunOptions options)
    : engine_(engine),
      window_(window),
      options_(std::move(options)),
      clock_(engine.time().fixedDeltaTime()) {}

int WindowedLoop::run() {
    while (frame()) waitUntil(nextFrameDue());
    return rc_;
}

double WindowedLoop::nextFrameDue() const {
    const int fps = options_.uncapped ? 0 : engine_.time().targetFrameRate();
    return fps > 0 && recordPending_ ? pendingStart_ + 1.0 / fps : 0.0;
}

void WindowedLoop::recordFrame(double nextStart) {
    if (!recordPending_) return;
    recordPending_ = false;
    stats_.add((nextStart - pendingStart_) * 1000.0, (pendingWorkEnd_ - pendingStart_) * 1000.0);
    stats_.addSplit(pendingSplit_);
}

bool WindowedLoop::frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    Input& input = Input::of(engine_);
    const double frameStart = nowSeconds();
    recordFrame(frameStart);
    if (frame_ == 0) {
        engine_.setService(blend_);
        if (options_.uncapped) window_.setVsync(false);
    }
    // The first frame has no predecessor: give it one step.
    const double real = frame_ == 0 ? static_cast<double>(clock_.step()) : frameStart - last_;
    last_ = frameStart;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || window_.handleEvent(e)) engine_.quit();
        input.queueEvent(e);
    }
    // The simulation runs at the fixed step whatever the drawing rate: a slow frame runs several
    // steps, a fast one may run none and only draw.
    FrameSplit split;
    split.steps = clock_.advance(real);
    for (int i = 0; i < split.steps && !engine_.quitRequested(); ++i) {
        blend_->lastStepOfFrame = i + 1 == split.steps;
        engine_.step(clock_.step());
    }
    // Draw where things stand this far into the next step: motion stays smooth when the
    // drawing rate and the step rate differ.
    blend_->value = clock_.alpha();
    const double simEnd = nowSeconds();
    if (drawnUnshown_) window_.swap();
    const double swapEnd = nowSeconds();
    // A close still draws this last frame, so a screenshot has something to show.
    engine_.draw();
    ++frame_;
    bool lastFrame = engine_.quitRequested() || (options_.frames >= 0 && frame_ >= options_.frames);
    if (lastFrame && !options_.screenshotPath.empty() && !writeScreenshot()) rc_ = 1;
    if (lastFrame)
        window_.swap();
    else
        glFlush();
    if (options_.finishFrames) glFinish();
    drawnUnshown_ = !lastFrame;
    const double workEnd = nowSeconds();
    split.simMs = (simEnd - frameStart) * 1000.0;
    split.swapMs = (swapEnd - simEnd) * 1000.0;
    split.drawMs = (workEnd - swapEnd) * 1000.0;
    recordPending_ = true;
    pendingStart_ = frameStart;
    pendingWorkEnd_ = workEnd;
    pendingSplit_ = split;
    if (lastFrame) recordFrame(nowSeconds());
    return !lastFrame;
}

bool WindowedLoop::writeScreenshot() {
    Image img = Image::readFramebuffer(Screen::width(), Screen::height());
    if (!img.writePng(options_.screenshotPath)) {
        logError("screenshot: cannot write ", options_.screenshotPath);
        return false;
    }
    log("screenshot: ", options_.screenshotPath, " (", img.width(), "x", img.height(), ")");
    return true;
}

}  // namespace engine
