#pragma once
// The flashes row: "settings.flash_full" or "settings.flash_low" (the roar flash faint, no blood
// over the view, no camera shake).
//
// Content: {"type": "SettingFlashSlot", "TxtLabel": "@Label"}; its button calls SettingFlashSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingFlashSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string labelKey(int choice) const override;
};
