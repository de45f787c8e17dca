/*
 * Ties the shared toggle row to the sound preference: the base class reads it through isOn,
 * changes it through turn and paints the icon itself.
 */
#include "ui/SettingSoundSlot.h"

#include "audio/SoundManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingSoundSlot, "SettingSoundSlot") {
    type.field("Icon", &SettingSoundSlot::Icon);
    type.method("Show", &SettingSoundSlot::Show).method("OnClick", &SettingSoundSlot::OnClick);
}

bool SettingSoundSlot::isOn(const Tavrik::SoundManager& manager) const {
    return manager.IsSoundOn();
}

void SettingSoundSlot::turn(Tavrik::SoundManager& manager, bool on) {
    if (on)
        manager.SoundOn();
    else
        manager.SoundOff();
}
