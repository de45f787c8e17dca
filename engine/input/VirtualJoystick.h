#pragma once
// The on-screen joystick: it appears where a thumb or the mouse presses (outside the UI) and reports
// a two-axis direction in -1..1 from how far the pointer is dragged from that point. Keyboard
// (WASD, arrows) and the gamepad's left stick feed the same direction, so the game reads one value
// whatever the player holds. The device that fed it last stays the active one after release;
// before the first input there is no active device.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class JoystickDevice { None, Pointer, Keyboard, Gamepad };

// Floating: the stick appears where the press begins. Fixed: it waits at the lower left or lower
// right corner (for one hand) and takes a press near it; the knob jumps to the thumb.
enum class JoystickPlacement { Floating, FixedLeft, FixedRight };

class VirtualJoystick {
public:
    // x to the right, y up the screen (away from the player); length at most 1.
    glm::vec2 direction() const { return direction_; }
    JoystickDevice activeDevice() const { return device_; }
    bool hasActiveDevice() const { return device_ != JoystickDevice::None; }

    // The on-screen stick, for drawing: shown while a pointer holds it (and, when fixed, while the
    // game steers with it).
    bool isHeld() const { return pointer_ != kNoPointer; }
    // The game calls this every frame in which the player steers with the stick (in play, not on a
    // menu, a popup or an ad); a fixed stick rests on screen and takes presses only then.
    void markSteering() { steeredNow_ = true; }
    bool isSteering() const { return steeredNow_ || steeredLast_; }
    JoystickPlacement placement() const { return placement_; }
    void setPlacement(JoystickPlacement placement);
    bool isFixed() const { return placement_ != JoystickPlacement::Floating; }
    // Where a fixed stick rests (pixels, y down): a radius and a half in from the corner's sides.
    glm::vec2 restingCenter() const;
    // How far from the resting centre a press still takes a fixed stick, in radii.
    static constexpr float FixedReach = 2.5f;
    glm::vec2 center() const { return isFixed() ? restingCenter() : center_; }  // pixels
    glm::vec2 knob() const { return isHeld() ? knob_ : center(); }  // pixels, within radius of center
    // Full deflection distance in pixels: a fraction of the shorter side of the screen.
    float radius() const;
    void setRadiusFraction(float f) { radiusFraction_ = f > 0.0f ? f : radiusFraction_; }
    // Stick deflections below this count as centred.
    void setGamepadDeadZone(float d) { deadZone_ = d; }

    // Fed by Input.
    bool pointerDown(int64_t id, glm::vec2 position);  // true when the joystick took the pointer
    void pointerMove(int64_t id, glm::vec2 position);
    void pointerUp(int64_t id);
    void setKeyboard(glm::vec2 dir) { keyboard_ = dir; }
    void setGamepad(glm::vec2 stick) { gamepad_ = stick; }
    void gamepadLost();
    // Combines the sources; called once per frame after the events.
    void update();
    void reset();

private:
    static constexpr int64_t kNoPointer = INT64_MIN;
    glm::vec2 pointerDirection() const;

    glm::vec2 direction_{0.0f};
    JoystickDevice device_ = JoystickDevice::None;
    int64_t pointer_ = kNoPointer;
    glm::vec2 center_{0.0f};
    glm::vec2 knob_{0.0f};
    glm::vec2 keyboard_{0.0f};
    glm::vec2 gamepad_{0.0f};
    JoystickPlacement placement_ = JoystickPlacement::Floating;
    bool steeredNow_ = false;
    bool steeredLast_ = false;
    float radiusFraction_ = 0.12f;
    float deadZone_ = 0.2f;
};

}  // namespace engine
