// The on-screen joystick driven the way a player does: mouse drags, finger drags, WASD/arrows and a
// gamepad stick, all read through the one direction the game uses.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"

using namespace engine;
namespace syn = engine::synthetic;

namespace {

struct JoystickFixture : ::testing::Test {
    void SetUp() override { Screen::set(1080, 1920); }
    void TearDown() override { Screen::set(540, 960); }
    testing_support::TestEngine t;
    Input& in = Input::of(t.engine);
    VirtualJoystick& js = in.joystick();
    float r() const { return js.radius(); }
    void send(const SDL_Event& e) { in.queueEvent(e); }
    void frame() { t.frames(1); }
    // A frame in which the game steers with the stick, as the player's movement does in play.
    void steerFrame() {
        js.markSteering();
        frame();
    }
    void expectDir(glm::vec2 want, const char* what) {
        EXPECT_NEAR(js.direction().x, want.x, 0.01f) << what;  // mouse events are whole points
        EXPECT_NEAR(js.direction().y, want.y, 0.01f) << what;
    }
};

}  // namespace

TEST_F(JoystickFixture, NoActiveDeviceBeforeAnyInput) {
    frame();
    EXPECT_FALSE(js.hasActiveDevice());
    EXPECT_EQ(js.activeDevice(), JoystickDevice::None);
    expectDir({0, 0}, "untouched");
}

TEST_F(JoystickFixture, MouseDragSetsDirectionFromThePressPoint) {
    const glm::vec2 press(500, 1400);
    send(syn::mouseButton(press, true));
    frame();
    EXPECT_TRUE(js.isHeld());
    EXPECT_EQ(js.center(), press);
    expectDir({0, 0}, "pressed, not moved");

    // Table of drags from the press point: half right, full up (screen y shrinks), clamped diagonal.
    struct Case {
        // In units of the radius, with y growing downwards as on the screen, while dir has y
        // growing upwards. So an offset of (-0.25, 0.5) gives (-0.25, -0.5). The last case is
        // about 4.24 radii long and is cut to length 1, which leaves 0.70711 on both axes.
        glm::vec2 offset;
        glm::vec2 dir;
    } cases[] = {
        {{0.5f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, 1.0f}},
        {{-0.25f, 0.5f}, {-0.25f, -0.5f}},
        {{3.0f, -3.0f}, {0.70711f, 0.70711f}},  // beyond the ring: length 1
    };
    for (const Case& c : cases) {
        // Measured from the press point and not from the previous move, so the cases do not build
        // on each other.
        send(syn::mouseMotion(press + c.offset * r()));
        frame();
        expectDir(c.dir, "drag");
        EXPECT_LE(glm::length(js.knob() - js.center()), r() + 1e-3f);
    }
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Pointer);

    send(syn::mouseButton(press, false));
    frame();
    EXPECT_FALSE(js.isHeld());
    expectDir({0, 0}, "released");
    // The device that fed it last stays active: the game keeps its last heading.
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Pointer);
}

TEST_F(JoystickFixture, FingerOwnsTheStickAndASecondFingerDoesNotSteal) {
    // All four events arrive in one frame, so their order in the queue decides the owner: finger 7
    // went down first. Finger 8 moves left by 800 pixels, which would turn the direction round if
    // it counted.
    send(syn::finger(syn::FingerPhase::Down, 7, {300, 1500}));
    send(syn::finger(syn::FingerPhase::Down, 8, {900, 300}));
    send(syn::finger(syn::FingerPhase::Move, 8, {100, 300}));
    send(syn::finger(syn::FingerPhase::Move, 7, {300 + r(), 1500}));
    frame();
    EXPECT_EQ(js.center(), glm::vec2(300, 1500));
    expectDir({1, 0}, "finger 7 right");
    send(syn::finger(syn::FingerPhase::Up, 8, {100, 300}));
    frame();
    EXPECT_TRUE(js.isHeld()) << "lifting the other finger keeps the stick";
    send(syn::finger(syn::FingerPhase::Up, 7, {300 + r(), 1500}));
    frame();
    EXPECT_FALSE(js.isHeld());
}

TEST_F(JoystickFixture, MouseEventsMadeFromTouchAreIgnored) {
    // SDL can report a touch a second time as a mouse event. Taking both would count one finger as
    // two pointers.
    send(syn::mouseFromTouch({200, 200}, true));
    frame();
    EXPECT_FALSE(js.isHeld());
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST_F(JoystickFixture, PressOverUiDoesNotStartTheStick) {
    // The UI claims the top half of the screen.
    in.setPointerBlocker([](glm::vec2 p) { return p.y < 960; });
    send(syn::mouseButton({540, 400}, true));
    send(syn::mouseMotion({540 + r(), 400}));
    frame();
    EXPECT_FALSE(js.isHeld());
    expectDir({0, 0}, "blocked press");
    ASSERT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_TRUE(in.pointerEvents()[0].overUi);
    EXPECT_TRUE(in.pointerEvents()[1].overUi) << "the whole drag belongs to the UI";
    // The blocked press has to end before the same button can start a new one. Both happen in one
    // frame, and the new press is judged by its own position.
    send(syn::mouseButton({540 + r(), 400}, false));
    send(syn::mouseButton({540, 1500}, true));
    frame();
    EXPECT_TRUE(js.isHeld()) << "a press outside the UI starts it";
}

TEST_F(JoystickFixture, KeysFeedTheSameDirection) {
    struct Case {
        // Letters and arrows can be mixed. W with D adds up to (1, 1), which is scaled to length 1
        // so that a diagonal is no faster; Left with D adds up to zero.
        std::vector<Key> keys;
        glm::vec2 dir;
    } cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::Right}, {1, 0}},
        {{Key::W, Key::D}, {0.70711f, 0.70711f}},
        {{Key::Left, Key::D}, {0, 0}},  // opposite keys cancel
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) send(syn::key(k, true));
        frame();
        expectDir(c.dir, keyName(c.keys[0]).data());
        // Keys left down would add to the direction of the next case.
        for (Key k : c.keys) send(syn::key(k, false));
        frame();
    }
    // Like the pointer, the keyboard stays the active device after its last key is released.
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Keyboard);
    expectDir({0, 0}, "all keys up");
}

TEST_F(JoystickFixture, PointerWinsOverKeysWhileHeld) {
    send(syn::key(Key::W, true));
    send(syn::mouseButton({500, 1500}, true));
    send(syn::mouseMotion({500 + r(), 1500}));
    frame();
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Pointer);
    expectDir({1, 0}, "pointer while W held");
    // W has been down all along, so the stick falls back to it without a new key event.
    send(syn::mouseButton({500 + r(), 1500}, false));
    frame();
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Keyboard);
    expectDir({0, 1}, "W again after release");
}

TEST_F(JoystickFixture, GamepadLeftStickWithDeadZone) {
    // A value inside the dead zone does more than give no direction: it does not make the pad the
    // active device either.
    send(syn::controllerAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
    frame();
    EXPECT_FALSE(js.hasActiveDevice()) << "inside the dead zone";
    send(syn::controllerAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    send(syn::controllerAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
    frame();
    EXPECT_EQ(js.activeDevice(), JoystickDevice::Gamepad);
    expectDir({1, 0}, "full right");
    // Each axis is a separate event and keeps its last value. Without this reset, X would still be
    // 1 and the result would be a diagonal.
    send(syn::controllerAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
    send(syn::controllerAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -1.0f));  // SDL's up is negative
    frame();
    expectDir({0, 1}, "full up");
    // The stick is still at full up and no centring event follows, so the removal itself must
    // clear the direction.
    send(syn::controllerRemoved(3));
    frame();
    EXPECT_FALSE(js.hasActiveDevice()) << "unplugging the active pad leaves no device";
    expectDir({0, 0}, "unplugged");
}

// A fixed stick waits in its lower corner; a press near it (finger or mouse) takes it and the knob
// goes to the thumb, a press elsewhere leaves it, and it takes nothing while the game does not
// steer; floating again, it follows the press.
TEST_F(JoystickFixture, AFixedStickRestsInItsCornerAndTakesPressesNearIt) {
    struct Case {
        JoystickPlacement placement;
        glm::vec2 rest;  // in radii from the lower left / lower right
        bool mouse;
    } cases[] = {
        {JoystickPlacement::FixedLeft, {1.5f, 1.5f}, false},
        {JoystickPlacement::FixedRight, {-1.5f, 1.5f}, true},
    };
    for (const Case& c : cases) {
        js.setPlacement(c.placement);
        const float corner = c.rest.x > 0 ? 0.0f : static_cast<float>(Screen::width());
        const glm::vec2 rest(corner + c.rest.x * r(), static_cast<float>(Screen::height()) - c.rest.y * r());
        EXPECT_EQ(js.center(), rest);
        EXPECT_EQ(js.knob(), rest) << "at rest the knob sits in the ring";
        EXPECT_FALSE(js.isHeld());

        // Off play (a menu, a popup): the game does not steer, so even a press on the rest is left.
        frame();
        send(c.mouse ? syn::mouseButton(rest, true) : syn::finger(syn::FingerPhase::Down, 3, rest));
        frame();
        EXPECT_FALSE(js.isHeld()) << "taken while nothing steers";
        send(c.mouse ? syn::mouseButton(rest, false) : syn::finger(syn::FingerPhase::Up, 3, rest));
        frame();

        // Far from the corner: not taken.
        const glm::vec2 far(Screen::width() * 0.5f, Screen::height() * 0.3f);
        send(c.mouse ? syn::mouseButton(far, true) : syn::finger(syn::FingerPhase::Down, 3, far));
        steerFrame();
        EXPECT_FALSE(js.isHeld());
        send(c.mouse ? syn::mouseButton(far, false) : syn::finger(syn::FingerPhase::Up, 3, far));
        steerFrame();

        // Half a radius right of the rest: taken, the stick stays put and points right at once.
        const glm::vec2 press = rest + glm::vec2(0.5f * r(), 0.0f);
        send(c.mouse ? syn::mouseButton(press, true) : syn::finger(syn::FingerPhase::Down, 3, press));
        steerFrame();
        EXPECT_TRUE(js.isHeld());
        EXPECT_EQ(js.center(), rest);
        expectDir({0.5f, 0.0f}, "pressed beside the rest");
        const glm::vec2 up = rest + glm::vec2(0.0f, -2.0f * r());
        send(c.mouse ? syn::mouseMotion(up) : syn::finger(syn::FingerPhase::Move, 3, up));
        steerFrame();
        expectDir({0.0f, 1.0f}, "dragged up past the ring");
        send(c.mouse ? syn::mouseButton(up, false) : syn::finger(syn::FingerPhase::Up, 3, up));
        steerFrame();
        expectDir({0.0f, 0.0f}, "released");
        EXPECT_EQ(js.knob(), rest);
    }
    js.setPlacement(JoystickPlacement::Floating);
    const glm::vec2 anywhere(700, 600);
    send(syn::mouseButton(anywhere, true));
    frame();
    EXPECT_EQ(js.center(), anywhere) << "floating again";
}
