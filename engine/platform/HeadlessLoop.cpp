/*
 * Ticks the engine by its fixed delta until the frame limit or a quit request, timing each tick.
 */
#include "engine/platform/HeadlessLoop.h"

#include <chrono>

namespace engine {

HeadlessLoop::HeadlessLoop(Engine& engine, RunOptions options)
    : engine_(engine), options_(std::move(options)) {}

int HeadlessLoop::run() {
    using Clock = std::chrono::steady_clock;
    // A negative frame count sets no limit; zero runs no tick.
    for (int frame = 0; (options_.frames < 0 || frame < options_.frames) && !engine_.quitRequested();
         ++frame) {
        auto start = Clock::now();
        engine_.tick(engine_.time().fixedDeltaTime());
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        stats_.add(ms, ms);
    }
    return 0;
}

}  // namespace engine
