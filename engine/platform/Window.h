#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0), vsync, high-DPI
// drawable, resizable, fullscreen toggle (F11 or Alt+Enter). Keeps engine::Screen at the drawable size.
// Opening fails with a clear message when there is no display; SDL's offscreen driver (EGL, no X
// server) is accepted when SDL_VIDEODRIVER names it or the config allows it (screenshots, tests).
#include <string>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>
#include <glm/glm.hpp>

namespace engine {

struct WindowConfig {
    std::string title = "Game";
    int width = 540;  // window points; phone portrait
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;          // 0: none; falls back to none when the driver refuses
    bool gles = false;            // OpenGL ES 3.0 (also with the environment CHOMP_GLES=1)
    bool allowOffscreen = false;  // draw without a display when none is found
    bool hidden = false;
};

class Window {
public:
    // Throws std::runtime_error with a message for the player when no window can be opened.
    explicit Window(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Resizes, fullscreen keys, close. Returns true when the window asks to close.
    bool handleEvent(const SDL_Event& e);
    void swap();

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setTitle(const std::string& title);

    glm::ivec2 drawableSize() const;
    bool isGles() const { return gles_; }
    // "x11", "wayland", "offscreen"...
    const std::string& videoDriver() const { return driver_; }
    bool offscreen() const { return driver_ == "offscreen"; }
    int msaaSamples() const { return samples_; }
    // "4.5 (Core Profile) Mesa ..., llvmpipe"
    std::string glDescription() const;
    SDL_Window* sdl() const { return window_; }

private:
    void updateScreen();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string driver_;
    bool gles_ = false;
    bool fullscreen_ = false;
    glm::ivec2 windowed_{0}, windowedAt_{0};  // size and position before fullscreen
    bool vsync_ = true;
    int samples_ = 0;
    bool controllers_ = false;
};

}  // namespace engine
