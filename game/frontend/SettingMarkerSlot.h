#pragma once
// The marker row: "settings.colour_safe_on" (rivals, the player and items told apart by shape and outline)
// or "settings.colour_safe_off" in red.
//
// Content: {"type": "SettingMarkerSlot", "TxtLabel": "@Label"}; its button calls SettingMarkerSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingMarkerSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string labelKey(int choice) const override;
    bool isOff(int choice) const override { return choice == 0; }
};
