#pragma once
// The focus row: "PAUSE WHEN AWAY : ON" (a match pauses and the sound stops while the window has no focus) or
// "PAUSE WHEN AWAY : OFF" in red.
//
// Content: {"type": "SettingFocusPauseSlot", "TxtLabel": "@Label"}; its button calls
// SettingFocusPauseSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingFocusPauseSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string label(int choice) const override;
    bool isOff(int choice) const override { return choice == 0; }
};
