#pragma once
// The text size row: "TEXT SIZE : NORMAL" or "TEXT SIZE : LARGE" (every text about 1.3 times as big where it
// fits).
//
// Content: {"type": "SettingTextSizeSlot", "TxtLabel": "@Label"}; its button calls
// SettingTextSizeSlot.OnClick.
#include "frontend/SettingChoiceSlot.h"

class SettingTextSizeSlot : public SettingChoiceSlot {
protected:
    int choiceCount() const override { return 2; }
    int current() const override;
    void choose(int choice) override;
    std::string label(int choice) const override;
};
