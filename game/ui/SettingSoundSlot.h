#pragma once
// The sound row of the settings (and of the pause popup).
//
// Content: {"type": "SettingSoundSlot", "Icon": "@Icon"}; its button calls SettingSoundSlot.OnClick.
#include "ui/SettingToggleSlot.h"

class SettingSoundSlot : public SettingToggleSlot {
protected:
    bool isOn(const Tavrik::SoundManager& manager) const override;
    void turn(Tavrik::SoundManager& manager, bool on) override;
};
