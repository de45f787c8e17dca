#pragma once
// The focus row: "settings.focus_pause_on" (a match pauses and the sound stops while the window has no focus)
// or "settings.focus_pause_off" in red.
//
// Content: {"type": "SettingFocusPauseSlot", "TxtLabel": "@Label"}; its button calls
// SettingFocusPauseSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingFocusPauseSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string labelKey(int choice) const override;
    bool isOff(int choice) const override { return choice == 0; }
};
