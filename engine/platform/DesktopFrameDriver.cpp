/*
 * Blocks until the loop ends, then passes its result to finish.
 */
#include "engine/platform/FrameDriver.h"

namespace engine {

int runWindowed(std::shared_ptr<WindowedLoop> loop, std::function<int(int rc)> finish) {
    return finish(loop->run());
}

}  // namespace engine
