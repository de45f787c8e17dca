#pragma once
// State of one game controller (SDL's game controller mapping: an Xbox-style layout), kept from its
// events so that tests can drive it with synthetic ones.
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <bitset>

#include <glm/glm.hpp>

namespace engine {

enum class GamepadButton : int {
    A = SDL_CONTROLLER_BUTTON_A,
    B = SDL_CONTROLLER_BUTTON_B,
    X = SDL_CONTROLLER_BUTTON_X,
    Y = SDL_CONTROLLER_BUTTON_Y,
    Back = SDL_CONTROLLER_BUTTON_BACK,
    Guide = SDL_CONTROLLER_BUTTON_GUIDE,
    Start = SDL_CONTROLLER_BUTTON_START,
    LeftStick = SDL_CONTROLLER_BUTTON_LEFTSTICK,
    RightStick = SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    LeftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    RightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    DpadUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
    DpadDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    DpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    DpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

class Gamepad {
public:
    explicit Gamepad(int instanceId) : id_(instanceId) {}
    int instanceId() const { return id_; }

    // Axes in -1..1 (triggers 0..1). Stick y is up-positive (SDL's is down-positive).
    glm::vec2 leftStick() const {
        return {axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]};
    }
    glm::vec2 rightStick() const {
        return {axes_[SDL_CONTROLLER_AXIS_RIGHTX], -axes_[SDL_CONTROLLER_AXIS_RIGHTY]};
    }
    float leftTrigger() const { return axes_[SDL_CONTROLLER_AXIS_TRIGGERLEFT]; }
    float rightTrigger() const { return axes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]; }
    // The d-pad as a direction (diagonals not normalised).
    glm::vec2 dpad() const;

    bool button(GamepadButton b) const { return held_[static_cast<int>(b)]; }
    bool buttonDown(GamepadButton b) const { return down_[static_cast<int>(b)]; }
    bool buttonUp(GamepadButton b) const { return up_[static_cast<int>(b)]; }

    void setAxis(int axis, int16_t raw);
    void setButton(int button, bool pressed);
    void beginFrame() {
        down_.reset();
        up_.reset();
    }
    void releaseAll();

private:
    int id_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> held_, down_, up_;
};

}  // namespace engine
