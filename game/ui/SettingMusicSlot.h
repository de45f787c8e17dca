#pragma once
// The music row of the settings (and of the pause popup). Switching music on starts the scene's
// music again (the menu's in the menu, the level's in a match).
//
// Content: {"type": "SettingMusicSlot", "Icon": "@Icon"}; its button calls SettingMusicSlot.OnClick.
#include "ui/SettingToggleSlot.h"

class SettingMusicSlot : public SettingToggleSlot {
protected:
    bool isOn(const Tavrik::SoundManager& manager) const override;
    void turn(Tavrik::SoundManager& manager, bool on) override;

private:
    void playSceneMusic();
};
