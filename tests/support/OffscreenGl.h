#pragma once
// For the suites that draw with OpenGL and read the pixels back: one small hidden window (SDL's
// offscreen driver or a display) shared by a suite, the canvases drawn into a framebuffer, and
// colour checks on read-back pixels. Header only: the suites that include it link the platform and
// UI modules themselves.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// A hidden GL window (64x64 without multisampling unless asked), or none with the reason in
// `whyNot` (the suite then skips).
inline std::unique_ptr<engine::Window> makeOffscreenWindow(std::string& whyNot, int width = 64,
                                                           int height = 64, int msaaSamples = 0) {
    try {
        engine::WindowConfig c;
        c.width = width;
        c.height = height;
        c.hidden = true;
        c.allowOffscreen = true;
        c.msaaSamples = msaaSamples;
        c.vsync = false;
        return std::make_unique<engine::Window>(c);
    } catch (const std::exception& e) {
        whyNot = e.what();
        return nullptr;
    }
}

// Lays out and draws the scene's canvases over the city's grass into a w x h framebuffer and reads
// the picture back; kept as `file` in CHOMP_SCREENSHOT_DIR when that is set.
inline engine::Image renderUi(engine::Engine& engine, int w, int h, const std::string& file) {
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, w, h);
    glClearColor(0.36f, 0.62f, 0.42f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    engine::Screen::set(w, h);
    auto& ui = engine::ui::UiSystem::of(engine.scene());
    ui.layout();
    engine::ui::UiDrawList list;
    ui.buildDrawList(list, {w, h});
    engine::ui::UiRenderer::install(engine).draw(list, {w, h});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    engine::Image img = engine::Image::readFramebuffer(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
        img.writePng((std::filesystem::path(dir) / file).string());
    return img;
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
