#pragma once
// The text size row: "settings.text_normal" or "settings.text_large" (every text about 1.3 times as big where
// it fits).
//
// Content: {"type": "SettingTextSizeSlot", "TxtLabel": "@Label"}; its button calls
// SettingTextSizeSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingTextSizeSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string labelKey(int choice) const override;
};
