#pragma once
// Who runs the window's frames. The desktop blocks in WindowedLoop::run and returns finish's code.
// The browser cannot block its page: the frames come from its animation callbacks
// (emscripten_set_main_loop) and runWindowed returns at once; finish runs after the last frame.
// Either way finish is called once, with the loop's result (1 when a frame threw).
#include <functional>
#include <memory>

#include "engine/platform/WindowedLoop.h"

namespace engine {

int runWindowed(std::shared_ptr<WindowedLoop> loop, std::function<int(int rc)> finish);

}  // namespace engine
