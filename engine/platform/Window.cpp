/*
 * Opens an SDL window with an OpenGL context and passes its state on to the rest of the engine.
 * The constructor works in a strict order: pick the video driver, start SDL video, request the
 * context attributes, create window and context, then apply vsync and fullscreen. After that the
 * caller hands events to handleEvent, which turns them into Screen updates, AppFocus changes, a
 * fullscreen toggle or a request to close. Size changes lead to updateScreen, which measures the
 * drawable again instead of relying on the sizes in the event.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppFocus.h"

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool envIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

}  // namespace

Window::Window(const WindowConfig& config) : gles_(config.gles || envIs("CHOMP_GLES", "1")) {
    const bool explicitDriver = envSet("SDL_VIDEODRIVER");
    const bool haveDisplay = envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
    // The hint has to come before SDL_InitSubSystem, which is where SDL chooses its driver.
    if (!explicitDriver && !haveDisplay && config.allowOffscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(
            std::string("cannot open a window: no display available (") + SDL_GetError() +
            "). Run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display");
    }
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With no display SDL quietly falls back to drawing offscreen; a player would see nothing.
    if ((driver_ == "offscreen" && !explicitDriver && !config.allowOffscreen) || driver_ == "dummy") {
        // The destructor does not run when a constructor throws, so each failure path shuts down
        // what it has started by itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(
            driver_ == "dummy"
                ? "cannot open a window: SDL's dummy video driver has no OpenGL; use "
                  "SDL_VIDEODRIVER=offscreen to draw without a display, or --headless"
                : "cannot open a window: no display available (DISPLAY and WAYLAND_DISPLAY are "
                  "unset). Run with --headless, or set SDL_VIDEODRIVER=offscreen to draw "
                  "without a display");
    }
    // Controllers are optional: a failure here does not stop the window from opening. The result
    // is kept so that the subsystem is quit only if it was started.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before the loop below.
    SDL_GL_ResetAttributes();
    if (gles_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Tries the wanted sample count, then none: 4 gives the attempts 4 and 0, while 0 stops after
    // a single attempt. The window is destroyed between attempts because its pixel format is fixed
    // at creation, so a new sample count needs a new window.
    for (int samples : {config.msaaSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
        if (window_) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_) {
                samples_ = samples;
                break;
            }
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (samples == 0) break;
    }
    if (!window_ || !context_) {
        // Copied before the shutdown calls, which could replace SDL's error text.
        std::string err = SDL_GetError();
        if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window with " +
                                 std::string(gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " (" + driver_ +
                                 "): " + err);
    }
    SDL_GL_MakeCurrent(window_, context_);
    setVsync(config.vsync);
    if (config.fullscreen) setFullscreen(true);
    // SDL starts with text input on; the UI turns it on while a field is edited.
    SDL_StopTextInput();
    // Needed even after setFullscreen, which returns before its own update when the window starts
    // windowed.
    updateScreen();
    log("window: ", driver_, ", ", glDescription(), ", ", Screen::width(), "x", Screen::height(), " pixels",
        samples_ ? ", msaa " + std::to_string(samples_) : std::string());
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and SDL video last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::glDescription() const {
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + ", " + str(GL_RENDERER);
}

bool Window::handleEvent(const SDL_Event& e) {
    // Window events carry an ID, and those meant for another window are ignored.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                updateScreen();
                break;
            // A browser tab that is hidden or shown again comes as HIDDEN and SHOWN.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                AppFocus::set(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_SHOWN:
                AppFocus::set(true);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                return true;
            default:
                break;
        }
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        bool altEnter = e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 || altEnter) toggleFullscreen();
    }
    return false;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::setFullscreen(bool on) {
    // Besides saving work, this keeps a second request for fullscreen from overwriting the saved
    // windowed size with the fullscreen one.
    if (on == fullscreen_) return;
    if (on) {
        // Kept to come back to: leaving desktop fullscreen does not restore a resized or moved window.
        SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    }
    // The flag follows only a successful switch, so after a failure fullscreen() still tells the
    // real state and the restore below is skipped.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    if (!on && !fullscreen_ && windowed_.x > 0 && windowed_.y > 0) {
        SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
        SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
    }
    updateScreen();
}

void Window::setVsync(bool on) {
    // Stores what was asked for; vsync() does not tell whether the driver accepted it.
    vsync_ = on;
    // Adaptive vsync first (tears instead of halving the rate on a late frame), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::updateScreen() {
    glm::ivec2 d = drawableSize();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The scale is pixels per window point: a drawable 1080 wide in a window 540 wide gives 2.0. A
    // width of zero gives 1 instead of a division by zero.
    Screen::set(d.x, d.y, ww > 0 ? static_cast<float>(d.x) / static_cast<float>(ww) : 1.0f);
}

}  // namespace engine
