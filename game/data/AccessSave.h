#pragma once
// The accessibility choices of the settings, each one plain key of the store read at start and
// applied at once when changed: reduced flashes and shake ("setting_reduce_flashes", 0/1), large
// text ("setting_text_size", 0 normal, 1 large), the joystick's place ("setting_joystick",
// 0 floating, 1 fixed lower left, 2 fixed lower right), colour-safe markers ("setting_colour_safe",
// 0/1) and pausing when the window loses focus ("setting_focus_pause", 1 on, 0 off; on when unset).
#include "engine/input/VirtualJoystick.h"

class AccessSave {
public:
    static constexpr float LargeTextScale = 1.3f;

    static bool IsReducedFlashes();
    static void SetReducedFlashes(bool on);
    static bool IsLargeText();
    static void SetLargeText(bool on);
    static engine::JoystickPlacement Joystick();
    static void SetJoystick(engine::JoystickPlacement placement);
    static bool IsColourSafe();
    static void SetColourSafe(bool on);
    static bool IsFocusPause();
    static void SetFocusPause(bool on);

    // Puts every stored choice into effect (the engine's text scale, flashes, markers, the joystick).
    static void ApplyAll();
};
