#pragma once
// For the suites that draw with OpenGL and read the pixels back: one small hidden window (SDL's
// offscreen driver or a display) shared by a suite, and colour checks on read-back pixels.
// Header only: the suites that include it link the platform module themselves.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/Window.h"

namespace testing_support {

// A hidden 64x64 GL window, or none with the reason in `whyNot` (the suite then skips).
inline std::unique_ptr<engine::Window> makeOffscreenWindow(std::string& whyNot) {
    try {
        engine::WindowConfig c;
        c.width = 64;
        c.height = 64;
        c.hidden = true;
        c.allowOffscreen = true;
        c.msaaSamples = 0;
        c.vsync = false;
        return std::make_unique<engine::Window>(c);
    } catch (const std::exception& e) {
        whyNot = e.what();
        return nullptr;
    }
}

// 0xrrggbb as components.
inline glm::ivec3 hex(uint32_t c) {
    return {int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255};
}

// The pixel is within `tol` of the colour on every channel.
inline bool near(glm::u8vec4 p, uint32_t c, int tol = 24) {
    glm::ivec3 d = glm::abs(glm::ivec3(p.r, p.g, p.b) - hex(c));
    return d.x <= tol && d.y <= tol && d.z <= tol;
}

}  // namespace testing_support
