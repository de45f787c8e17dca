/*
 * Maps the two-way flashes row onto the reduced-flashes flag in AccessSave: choice 0 is full,
 * choice 1 is reduced. Stepping and drawing come from SettingChoiceSlot.
 */
#include "frontend/SettingFlashSlot.h"

#include "data/AccessSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingFlashSlot, "SettingFlashSlot") {
    type.field("TxtLabel", &SettingFlashSlot::TxtLabel);
    type.method("Show", &SettingFlashSlot::Show).method("OnClick", &SettingFlashSlot::OnClick);
}

int SettingFlashSlot::current() const {
    return AccessSave::IsReducedFlashes() ? 1 : 0;
}

void SettingFlashSlot::choose(int choice) {
    AccessSave::SetReducedFlashes(choice == 1);
}

std::string SettingFlashSlot::labelKey(int choice) const {
    return choice == 1 ? "settings.flash_low" : "settings.flash_full";
}
