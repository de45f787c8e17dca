#pragma once
// The joystick row: "JOYSTICK : FLOATING" (where the thumb presses), "JOYSTICK : LEFT" or "JOYSTICK : RIGHT"
// (fixed in that lower corner, for one hand).
//
// Content: {"type": "SettingJoystickSlot", "TxtLabel": "@Label"}; its button calls
// SettingJoystickSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingJoystickSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 3; }
    int current() const override;
    void choose(int choice) override;
    std::string label(int choice) const override;
};
