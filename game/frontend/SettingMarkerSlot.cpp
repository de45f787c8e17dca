/*
 * Connects the marker row to the colour-safe flag in AccessSave: choice 1 sets it and choice 0
 * clears it. SettingChoiceSlot flips between them on a press and redraws the label.
 */
#include "frontend/SettingMarkerSlot.h"

#include "data/AccessSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingMarkerSlot, "SettingMarkerSlot") {
    type.field("TxtLabel", &SettingMarkerSlot::TxtLabel);
    type.method("Show", &SettingMarkerSlot::Show).method("OnClick", &SettingMarkerSlot::OnClick);
}

int SettingMarkerSlot::current() const {
    return AccessSave::IsColourSafe() ? 1 : 0;
}

void SettingMarkerSlot::choose(int choice) {
    AccessSave::SetColourSafe(choice == 1);
}

std::string SettingMarkerSlot::labelKey(int choice) const {
    return choice == 1 ? "settings.colour_safe_on" : "settings.colour_safe_off";
}
