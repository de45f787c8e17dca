/*
 * Merges an on-screen stick, a gamepad stick and the keyboard into one direction. Input feeds the
 * sources during the frame and then calls update(), which picks one of them by priority. A pointer
 * owns the stick from the press it was accepted on until its release, and calls with other ids are
 * ignored.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

float VirtualJoystick::radius() const {
    return radiusFraction_ * static_cast<float>(std::min(Screen::width(), Screen::height()));
}

void VirtualJoystick::setPlacement(JoystickPlacement placement) {
    placement_ = placement;
    pointerUp(pointer_);  // a stick held across the change would jump under the thumb
}

glm::vec2 VirtualJoystick::restingCenter() const {
    // On a 1000 x 500 screen with the default fraction, the radius is 60 and the inset 90, so a
    // left stick rests at (90, 410).
    const float inset = 1.5f * radius();
    const float x =
        placement_ == JoystickPlacement::FixedRight ? static_cast<float>(Screen::width()) - inset : inset;
    return {x, static_cast<float>(Screen::height()) - inset};
}

bool VirtualJoystick::pointerDown(int64_t id, glm::vec2 position) {
    if (isHeld()) return false;  // a second finger does not steal the stick
    if (isFixed()) {
        if (!isSteering()) return false;
        const glm::vec2 rest = restingCenter();
        if (glm::length(position - rest) > FixedReach * radius()) return false;
        pointer_ = id;
        center_ = knob_ = rest;
        // pointer_ and center_ must be set first: the move ignores other ids and measures from the
        // centre.
        pointerMove(id, position);
    } else {
        pointer_ = id;
        center_ = knob_ = position;
    }
    device_ = JoystickDevice::Pointer;
    return true;
}

void VirtualJoystick::pointerMove(int64_t id, glm::vec2 position) {
    if (id != pointer_) return;
    glm::vec2 d = position - center_;
    float r = radius();
    float len = glm::length(d);
    knob_ = len > r ? center_ + d * (r / len) : position;
}

void VirtualJoystick::pointerUp(int64_t id) {
    if (id != pointer_) return;
    pointer_ = kNoPointer;
    knob_ = center_;
}

void VirtualJoystick::gamepadLost() {
    gamepad_ = glm::vec2(0.0f);
    if (device_ == JoystickDevice::Gamepad) device_ = JoystickDevice::None;
}

glm::vec2 VirtualJoystick::pointerDirection() const {
    // Screen y grows downwards; the joystick's y is "up the screen".
    glm::vec2 d = (knob_ - center_) / radius();
    return {d.x, -d.y};
}

void VirtualJoystick::update() {
    // A mark from markSteering() lasts until the second update after it, so presses applied before
    // the game marks the new frame still count.
    steeredLast_ = steeredNow_;
    steeredNow_ = false;
    auto clampLength = [](glm::vec2 v) {
        float len = glm::length(v);
        return len > 1.0f ? v / len : v;
    };
    glm::vec2 stick = gamepad_;
    // With the default dead zone, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. A centred stick
    // gives zero without being divided by its length.
    float stickLen = glm::length(stick);
    // Radial dead zone, rescaled so the usable range still reaches 1.
    stick = stickLen <= deadZone_
                ? glm::vec2(0.0f)
                : stick / stickLen * ((std::min(stickLen, 1.0f) - deadZone_) / (1.0f - deadZone_));

    // A held pointer wins even when it is not dragged, so the direction is then zero whatever the
    // other sources say.
    if (isHeld()) {
        direction_ = clampLength(pointerDirection());
        device_ = JoystickDevice::Pointer;
    } else if (stick != glm::vec2(0.0f)) {
        direction_ = clampLength(stick);
        device_ = JoystickDevice::Gamepad;
    } else if (keyboard_ != glm::vec2(0.0f)) {
        direction_ = clampLength(keyboard_);
        device_ = JoystickDevice::Keyboard;
    } else {
        direction_ = glm::vec2(0.0f);
    }
}

// Placement, steering marks and tuning values are kept.
void VirtualJoystick::reset() {
    direction_ = keyboard_ = gamepad_ = glm::vec2(0.0f);
    device_ = JoystickDevice::None;
    pointer_ = kNoPointer;
}

}  // namespace engine
