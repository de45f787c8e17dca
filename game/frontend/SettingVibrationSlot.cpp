/*
 * Ties a toggle row to the vibration preference, which the sound manager holds alongside sound and
 * music. Show, OnClick and the icon's colour come from SettingToggleSlot; only reading and
 * switching are defined here.
 */
#include "frontend/SettingVibrationSlot.h"

#include "audio/SoundManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingVibrationSlot, "SettingVibrationSlot") {
    type.field("Icon", &SettingVibrationSlot::Icon);
    type.method("Show", &SettingVibrationSlot::Show).method("OnClick", &SettingVibrationSlot::OnClick);
}

bool SettingVibrationSlot::isOn(const Tavrik::SoundManager& manager) const {
    return manager.IsVibrationOn();
}

void SettingVibrationSlot::turn(Tavrik::SoundManager& manager, bool on) {
    if (on)
        manager.VibrationOn();
    else
        manager.VibrationOff();
}
