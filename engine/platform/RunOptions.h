#pragma once
// What the command line asks of a run loop.
#include <string>

namespace engine {

struct RunOptions {
    int frames = -1;             // stop after this many frames; -1: until quit (or the window closes)
    std::string screenshotPath;  // windowed: write the last frame drawn as PNG
};

}  // namespace engine
