#pragma once
// What the command line asks of a run loop.
#include <string>

namespace engine {

struct RunOptions {
    int frames = -1;             // stop after this many frames; -1: until quit (or the window closes)
    std::string screenshotPath;  // windowed: write the last frame drawn as PNG
    // Windowed: draw as fast as possible (no wait to the target frame rate, no vsync).
    bool uncapped = false;
    // Windowed: wait for the GPU at the end of each frame, so a frame's work counts the pixels a
    // software renderer would otherwise finish during the wait (the frame-time report).
    bool finishFrames = false;
};

}  // namespace engine
