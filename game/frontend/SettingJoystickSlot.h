#pragma once
// The joystick row: "settings.joystick_floating" (where the thumb presses), "settings.joystick_left" or
// "settings.joystick_right" (fixed in that lower corner, for one hand).
//
// Content: {"type": "SettingJoystickSlot", "TxtLabel": "@Label"}; its button calls
// SettingJoystickSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingJoystickSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 3; }
    int current() const override;
    void choose(int choice) override;
    std::string labelKey(int choice) const override;
};
