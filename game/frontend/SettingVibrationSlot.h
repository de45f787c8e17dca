#pragma once
// The vibration row of the settings.
//
// Content: {"type": "SettingVibrationSlot", "Icon": "@Icon"}; its button calls SettingVibrationSlot.OnClick.
#include "ui/SettingToggleSlot.h"

class SettingVibrationSlot : public SettingToggleSlot {
protected:
    bool isOn(const Tavrik::SoundManager& manager) const override;
    void turn(Tavrik::SoundManager& manager, bool on) override;
};
