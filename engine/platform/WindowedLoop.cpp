#include "engine/platform/WindowedLoop.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/DrawBlend.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/platform/Image.h"

namespace engine {
namespace {

double nowSeconds() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

// Sleeps most of the way, then spins: SDL_Delay alone overshoots by a millisecond or more.
void waitUntil(double deadline) {
    for (;;) {
        double left = deadline - nowSeconds();
        if (left <= 0.0) return;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

}  // namespace

WindowedLoop::WindowedLoop(Engine& engine, Window& window, RunOptions options)
    : engine_(engine), window_(window), options_(std::move(options)) {}

int WindowedLoop::run() {
    Input& input = Input::of(engine_);
    FixedStepClock clock(engine_.time().fixedDeltaTime());
    auto blend = std::make_shared<DrawBlend>();
    engine_.setService(blend);
    int rc = 0;
    double last = nowSeconds();
    // The swap of a frame waits until the simulation of the next one has run: a software renderer
    // finishes the frame's pixels on its own threads meanwhile.
    bool drawnUnshown = false;
    if (options_.uncapped) window_.setVsync(false);
    for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        const double frameStart = nowSeconds();
        // The first frame has no predecessor: give it one step.
        const double real = frame == 0 ? clock.step() : frameStart - last;
        last = frameStart;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || window_.handleEvent(e)) engine_.quit();
            input.queueEvent(e);
        }
        // The simulation runs at the fixed step whatever the drawing rate: a slow frame runs several
        // steps, a fast one may run none and only draw.
        FrameSplit split;
        split.steps = clock.advance(real);
        for (int i = 0; i < split.steps && !engine_.quitRequested(); ++i) {
            blend->lastStepOfFrame = i + 1 == split.steps;
            engine_.step(clock.step());
        }
        // Draw where things stand this far into the next step: motion stays smooth when the
        // drawing rate and the step rate differ.
        blend->value = clock.alpha();
        const double simEnd = nowSeconds();
        if (drawnUnshown) window_.swap();
        const double swapEnd = nowSeconds();
        // A close still draws this last frame, so a screenshot has something to show.
        engine_.draw();
        bool lastFrame = engine_.quitRequested() || (options_.frames >= 0 && frame + 1 >= options_.frames);
        if (lastFrame && !options_.screenshotPath.empty() && !writeScreenshot()) rc = 1;
        if (lastFrame) window_.swap();
        else glFlush();
        if (options_.finishFrames) glFinish();
        drawnUnshown = !lastFrame;
        const double workEnd = nowSeconds();
        split.simMs = (simEnd - frameStart) * 1000.0;
        split.swapMs = (swapEnd - simEnd) * 1000.0;
        split.drawMs = (workEnd - swapEnd) * 1000.0;

        const int fps = options_.uncapped ? 0 : engine_.time().targetFrameRate();
        if (fps > 0 && !lastFrame) waitUntil(frameStart + 1.0 / fps);
        stats_.add((nowSeconds() - frameStart) * 1000.0, (workEnd - frameStart) * 1000.0);
        stats_.addSplit(split);
        if (lastFrame) break;
    }
    return rc;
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
