/*
 * Binds the two choices of the focus row to the focus-pause flag in AccessSave. The flag is read
 * afresh whenever the row is drawn or pressed, so the row holds no copy of it.
 */
#include "frontend/SettingFocusPauseSlot.h"

#include "data/AccessSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingFocusPauseSlot, "SettingFocusPauseSlot") {
    type.field("TxtLabel", &SettingFocusPauseSlot::TxtLabel);
    type.method("Show", &SettingFocusPauseSlot::Show).method("OnClick", &SettingFocusPauseSlot::OnClick);
}

int SettingFocusPauseSlot::current() const {
    return AccessSave::IsFocusPause() ? 1 : 0;
}

void SettingFocusPauseSlot::choose(int choice) {
    AccessSave::SetFocusPause(choice == 1);
}

std::string SettingFocusPauseSlot::labelKey(int choice) const {
    return choice == 1 ? "settings.focus_pause_on" : "settings.focus_pause_off";
}
