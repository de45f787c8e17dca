// The browser's frames: emscripten_set_main_loop calls one WindowedLoop frame per animation frame
// (no ASYNCIFY: nothing blocks). The page's JS (Module.chompAfterFrame) is told after each frame, so
// it can save the store's files; Module.chompExitCode is set when the run is over.
#include <emscripten.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/web/WebTextField.h"

namespace engine {
namespace {

struct Driven {
    std::shared_ptr<WindowedLoop> loop;
    std::function<int(int)> finish;
};

void afterFrame(bool over, int code) {
    EM_ASM(
        {
            if (Module.chompAfterFrame) Module.chompAfterFrame();
            if ($0) Module.chompExitCode = $1;
        },
        over, code);
}

void tick(void* arg) {
    auto* d = static_cast<Driven*>(arg);
    // A target frame rate below the display's: let animation frames pass until the next is due.
    const double due = d->loop->nextFrameDue();
    if (due > 0.0 && WindowedLoop::nowSeconds() < due - 0.004) return;
    bool more = false;
    int rc = 0;
    try {
        more = d->loop->frame();
        rc = d->loop->result();
    } catch (const std::exception& e) {
        logError("the frame loop stopped: ", e.what());
        rc = 1;
    }
    if (more) {
        syncWebTextField();
        afterFrame(false, 0);
        return;
    }
    emscripten_cancel_main_loop();
    int code = rc;
    try {
        code = d->finish(rc);
    } catch (const std::exception& e) {
        logError("the end of the run failed: ", e.what());
        code = 1;
    }
    log("run over, exit code ", code);
    afterFrame(true, code);
}

}  // namespace

int runWindowed(std::shared_ptr<WindowedLoop> loop, std::function<int(int rc)> finish) {
    // Lives as long as the page: main returns while the frames go on.
    auto* driven = new Driven{std::move(loop), std::move(finish)};
    emscripten_set_main_loop_arg(tick, driven, 0, false);
    return 0;
}

}  // namespace engine
