// Keyboard, pointer events and text entry as the frame sees them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"

using namespace engine;
namespace syn = engine::synthetic;

// Synthetic events are queued on the Input, a frame takes them in, and the tests read what that
// frame shows. Held keys and pointers last until a release or a loss of focus, while presses,
// releases, pointer events and text belong to one frame and are gone after the next. One test goes
// through SDL's own queue instead, which needs a pump before the frame.
TEST(Input, KeyHeldPressedAndReleasedFrameByFrame) {
    testing_support::TestEngine t;
    Input& in = Input::get();
    in.queueEvent(syn::key(Key::H, true));
    t.frames(1);
    EXPECT_TRUE(in.key(Key::H));
    EXPECT_TRUE(in.keyDown(Key::H));
    EXPECT_FALSE(in.keyUp(Key::H));

    in.queueEvent(syn::key(Key::H, true, /*repeat*/ true));
    t.frames(1);
    EXPECT_TRUE(in.key(Key::H));
    EXPECT_FALSE(in.keyDown(Key::H)) << "auto-repeat is not a new press";
    ASSERT_EQ(in.editKeys().size(), 1u) << "but editing sees it";
    EXPECT_EQ(in.editKeys()[0], Key::H);

    in.queueEvent(syn::key(Key::H, false));
    t.frames(1);
    EXPECT_FALSE(in.key(Key::H));
    EXPECT_TRUE(in.keyUp(Key::H));
    // A frame without events is enough to clear the release.
    t.frames(1);
    EXPECT_FALSE(in.keyUp(Key::H));
}

TEST(Input, PressAndReleaseInOneFrameStillCountsAsAPress) {
    testing_support::TestEngine t;
    Input& in = Input::get();
    // Both events fall in one frame, so the key ends up not held. Code that asks only for key()
    // would miss this tap; keyDown() still reports it.
    in.queueEvent(syn::key(Key::Space, true));
    in.queueEvent(syn::key(Key::Space, false));
    t.frames(1);
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::Space));
}

TEST(Input, FocusLossReleasesKeysAndPointers) {
    testing_support::TestEngine t;
    Input& in = Input::get();
    in.queueEvent(syn::key(Key::W, true));
    in.queueEvent(syn::mouseButton({100, 800}, true));
    t.frames(1);
    // The stick has to be held first, otherwise the checks after the focus loss would pass without
    // any release.
    ASSERT_TRUE(in.joystick().isHeld());
    in.queueEvent(syn::focusLost());
    t.frames(1);
    EXPECT_FALSE(in.key(Key::W));
    EXPECT_TRUE(in.keyUp(Key::W));
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_FALSE(in.joystick().isHeld());
    ASSERT_FALSE(in.pointerEvents().empty());
    // The pointer ends with Cancel instead of Up, so a listener can tell a broken-off drag from a
    // finished one.
    EXPECT_EQ(in.pointerEvents().back().phase, PointerPhase::Cancel);
}

TEST(Input, PointerEventsInDrawablePixels) {
    testing_support::TestEngine t;
    Screen::set(1080, 1920, 2.0f);  // a high-DPI window of 540x960 points
    Input& in = Input::get();
    // Positions go in and come back in drawable pixels, so the scale of 2 must not show in the
    // results.
    in.queueEvent(syn::mouseButton({200, 400}, true));
    in.queueEvent(syn::mouseMotion({260, 400}));
    in.queueEvent(syn::finger(syn::FingerPhase::Down, 5, {540, 960}));
    t.frames(1);
    const auto& ev = in.pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    EXPECT_EQ(ev[0].position, glm::vec2(200, 400));
    EXPECT_EQ(ev[1].delta, glm::vec2(60, 0));
    EXPECT_TRUE(ev[2].touch);
    // SDL carries touch positions as fractions of the window, here 0.5 and 0.5, so the way back to
    // pixels is compared with a tolerance.
    EXPECT_NEAR(ev[2].position.x, 540, 0.5f);
    EXPECT_NEAR(ev[2].position.y, 960, 0.5f);
    EXPECT_EQ(in.activePointerCount(), 2u);
    t.frames(1);
    EXPECT_TRUE(in.pointerEvents().empty()) << "events last one frame";
    // The screen size is global and would otherwise carry over into later tests.
    Screen::set(540, 960);
}

TEST(Input, TextOfTheFrameAndItsComposition) {
    testing_support::TestEngine t;
    Input& in = Input::get();
    in.startTextInput();
    EXPECT_TRUE(in.textInputActive());
    in.queueEvent(syn::text("ab"));
    in.queueEvent(syn::text("怪兽"));
    in.queueEvent(syn::key(Key::Backspace, true));
    t.frames(1);
    // Texts of one frame are joined in order. Backspace does not shorten them; it is listed in
    // editKeys() for the text field to apply.
    EXPECT_EQ(in.textInput(), "ab怪兽");
    ASSERT_EQ(in.editKeys().size(), 1u);
    EXPECT_EQ(in.editKeys()[0], Key::Backspace);
    t.frames(1);
    EXPECT_EQ(in.textInput(), "");
    in.stopTextInput();
    EXPECT_FALSE(in.textInputActive());
}

TEST(Input, EventsPushedIntoSdlArePumped) {
    // SDL_PushEvent needs the event subsystem running. SDL counts these initialisations, so the
    // quit at the end balances this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    testing_support::TestEngine t;
    Input& in = Input::get();
    SDL_Event e = syn::key(Key::E, true);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The pump moves the event from SDL's queue to the Input, and the frame after it makes the
    // press visible.
    in.pumpSdlEvents();
    t.frames(1);
    EXPECT_TRUE(in.keyDown(Key::E));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(Input, KeyNamesRoundTrip) {
    EXPECT_EQ(keyFromName("H"), Key::H);
    EXPECT_EQ(keyFromName("Space"), Key::Space);
    EXPECT_EQ(keyFromName("no such key"), Key::Unknown);
    EXPECT_EQ(keyName(Key::Left), "Left");
}
