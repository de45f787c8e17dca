/*
 * Turns raw SDL axis values and button changes into held state plus press and release edges, which
 * accumulate until beginFrame() clears them.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>

namespace engine {

glm::vec2 Gamepad::dpad() const {
    glm::vec2 d(0.0f);
    if (button(GamepadButton::DpadLeft)) d.x -= 1.0f;
    if (button(GamepadButton::DpadRight)) d.x += 1.0f;
    if (button(GamepadButton::DpadUp)) d.y += 1.0f;
    if (button(GamepadButton::DpadDown)) d.y -= 1.0f;
    return d;
}

void Gamepad::setAxis(int axis, int16_t raw) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // The negative end reaches one step further than the positive: -32768 / 32767 falls just below
    // -1, so it is clamped.
    axes_[axis] = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

void Gamepad::setButton(int b, bool pressed) {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return;
    // Comparing with held_ first means a repeated press raises no second edge.
    if (pressed && !held_[b]) down_[b] = true;
    if (!pressed && held_[b]) up_[b] = true;
    held_[b] = pressed;
}

void Gamepad::releaseAll() {
    // Going through setButton() leaves an up edge for each button let go.
    for (size_t b = 0; b < held_.size(); ++b)
        if (held_[b]) setButton(static_cast<int>(b), false);
    axes_.fill(0.0f);
}

}  // namespace engine
