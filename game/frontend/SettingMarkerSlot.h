#pragma once
// The marker row: "COLOUR-SAFE : ON" (rivals, the player and items told apart by shape and outline)
// or "COLOUR-SAFE : OFF" in red.
//
// Content: {"type": "SettingMarkerSlot", "TxtLabel": "@Label"}; its button calls SettingMarkerSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingMarkerSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string label(int choice) const override;
    bool isOff(int choice) const override { return choice == 0; }
};
