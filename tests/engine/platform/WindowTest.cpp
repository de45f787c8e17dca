// Opening the window: the drawable size lands in Screen; without a display it fails with a message
// that tells the player what to do.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedLoop.h"

using namespace engine;

namespace {

// Shared config for the window tests. The window stays hidden and may use SDL's offscreen driver,
// so the tests run on a machine without a display. Vsync is off, so waiting for the display's
// refresh does not add to the frame intervals that the pacing tests measure.
WindowConfig offscreen(int w, int h) {
    WindowConfig c;
    c.width = w;
    c.height = h;
    c.hidden = true;
    c.allowOffscreen = true;
    c.vsync = false;
    return c;
}

// Changes environment variables for one test and puts them back.
class EnvGuard {
public:
    // The values are copied into strings because a later setenv or unsetenv may invalidate the
    // pointer getenv returned. A variable that was not set is kept as nullopt, which differs from
    // one set to an empty string. The names are kept as bare pointers, so they must outlive the
    // guard; string literals do.
    explicit EnvGuard(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    // Puts back saved values and removes variables that did not exist before. As a destructor it
    // also runs when a test ends early through a fatal assertion or an exception.
    ~EnvGuard() {
        for (auto& [n, v] : saved_) v ? setenv(n, v->c_str(), 1) : unsetenv(n);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(Window, OpensAGlContextAndSetsTheScreen) {
    Window w(offscreen(200, 300));
    EXPECT_EQ(Screen::width(), w.drawableSize().x);
    EXPECT_EQ(Screen::height(), w.drawableSize().y);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_NE(w.glDescription().find("3."), std::string::npos) << w.glDescription();
    // Built by hand rather than taken from SDL's queue. It carries the window's own ID and a close
    // request, for which handleEvent must return true.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.windowID = SDL_GetWindowID(w.sdl());
    resize.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(w.handleEvent(resize));
    // Screen is shared by the whole process, so the size is put back for the tests that follow.
    Screen::set(540, 960);
}

// The rows run in order on one window and the expected value flips from each row to the next. From
// the second row on, an event that handleEvent ignored would leave the previous value standing and
// fail the check.
TEST(Window, LosingFocusOrBeingHiddenTellsWhetherThePlayerLooks) {
    Window w(offscreen(200, 300));
    const struct {
        Uint8 event;
        bool focused;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_HIDDEN, false},     {SDL_WINDOWEVENT_SHOWN, true},  // a browser tab
        {SDL_WINDOWEVENT_MINIMIZED, false},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(w.sdl());
        e.window.event = c.event;
        w.handleEvent(e);
        EXPECT_EQ(AppFocus::focused(), c.focused) << "event " << int(c.event);
    }
    // The last row leaves the shared focus flag false, which later tests in this process would
    // inherit.
    AppFocus::set(true);
}

TEST(Window, ResizesReachTheScreen) {
    Window w(offscreen(200, 300));
    SDL_SetWindowSize(w.sdl(), 320, 180);  // turned landscape
    // Nothing here runs an event loop, so the test gathers the pending events itself and hands
    // each one to the window.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) w.handleEvent(e);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 180);
    Screen::set(540, 960);
}

TEST(Window, WithoutADisplayItSaysSo) {
    // The guard must come before the unsetenv calls, since it saves the values at construction.
    // With all three cleared, neither a chosen driver nor an X11 or Wayland display can be picked
    // up from the environment.
    EnvGuard env{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WindowConfig c = offscreen(100, 100);
    // With the offscreen fallback allowed, the window could open even without a display.
    c.allowOffscreen = false;
    try {
        Window w(c);
        FAIL() << "opened a window with no display";
    } catch (const std::runtime_error& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("no display"), std::string::npos) << m;
        EXPECT_NE(m.find("--headless"), std::string::npos) << m;
    }
}

TEST(Window, TheDummyDriverHasNoGl) {
    EnvGuard env{"SDL_VIDEODRIVER"};
    // The offscreen fallback stays allowed here, yet an explicitly chosen driver must still lead
    // to an error that names it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
        Window w(offscreen(100, 100));
        FAIL() << "the dummy driver cannot draw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("dummy"), std::string::npos) << e.what();
    }
}

TEST(WindowedLoop, RunsTheFramesAndWritesTheLastAsPng) {
    auto window = std::make_shared<Window>(offscreen(64, 48));
    testing_support::TestEngine t;
    testing_support::TempDir dir;
    // Something to see: the last frame is cleared red.
    struct Painter : EngineModule {
        // Clears only in the Draw3D phase; onFrame is called for other phases too.
        void onFrame(FramePhase p, Scene&) override {
            if (p != FramePhase::Draw3D) return;
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    };
    t.engine.addModule(std::make_unique<Painter>());
    t.engine.time().setTargetFrameRate(0);
    RunOptions opts;
    opts.frames = 5;
    opts.screenshotPath = dir.str() + "/shot.png";
    WindowedLoop loop(t.engine, *window, opts);
    EXPECT_EQ(loop.run(), 0);
    // Five frames drawn; the simulation steps on real time, at least once (the first frame).
    EXPECT_EQ(loop.stats().count(), 5u);
    EXPECT_GE(t.engine.time().frameCount(), 1u);
    auto png = Image::loadPng(opts.screenshotPath);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width(), 64);
    EXPECT_EQ(png->pixel(10, 10), glm::u8vec4(255, 0, 0, 255));

    // The parent directory does not exist, so the file cannot be written, and run() must report
    // that as 1 instead of 0.
    opts.screenshotPath = dir.str() + "/missing/dir/shot.png";
    opts.frames = 1;
    EXPECT_EQ(WindowedLoop(t.engine, *window, opts).run(), 1) << "an unwritable screenshot fails the run";
    Screen::set(540, 960);
}

// At 50 frames a second an interval is 1000 / 50 = 20 ms. The median is checked, so one odd
// interval does not decide the result, and 19 leaves 1 ms for timer error.
TEST(WindowedLoop, PacesToTheTargetFrameRate) {
    auto window = std::make_shared<Window>(offscreen(32, 32));
    testing_support::TestEngine t;
    t.engine.time().setTargetFrameRate(50);
    RunOptions opts;
    opts.frames = 6;
    WindowedLoop loop(t.engine, *window, opts);
    loop.run();
    // The last frame does not wait; the others take at least 20 ms each.
    EXPECT_GE(loop.stats().intervalPercentile(50), 19.0);
    Screen::set(540, 960);
}

TEST(WindowedLoop, UncappedDrawsWithoutWaitingForTheFrameRate) {
    auto window = std::make_shared<Window>(offscreen(32, 32));
    testing_support::TestEngine t;
    t.engine.time().setTargetFrameRate(4);  // 250 ms a frame when capped
    RunOptions opts;
    opts.frames = 5;
    opts.uncapped = true;
    opts.finishFrames = true;
    WindowedLoop loop(t.engine, *window, opts);
    loop.run();
    // A run that still kept the cap would show intervals near 250 ms, well above this limit.
    EXPECT_LT(loop.stats().intervalPercentile(99), 200.0);
    EXPECT_FALSE(window->vsync());
    Screen::set(540, 960);
}

TEST(HeadlessLoop, RunsFixedStepsWithoutVideo) {
    testing_support::TestEngine t;
    RunOptions opts;
    opts.frames = 30;
    HeadlessLoop loop(t.engine, opts);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(t.engine.time().frameCount(), 30u);
    // 30 steps in 0.5 s means a step of 1/60 s, however long the run really took.
    EXPECT_NEAR(t.engine.time().time(), 0.5, 1e-6);
    // SDL's subsystems are shared by the process, so this also needs any window opened by an
    // earlier test to have shut video down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}
