/*
 * Offers normal and large text as choices 0 and 1 over the large-text flag in AccessSave. A press
 * reaches choose() through SettingChoiceSlot::OnClick, which then redraws the label from
 * current().
 */
#include "frontend/SettingTextSizeSlot.h"

#include "data/AccessSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingTextSizeSlot, "SettingTextSizeSlot") {
    type.field("TxtLabel", &SettingTextSizeSlot::TxtLabel);
    type.method("Show", &SettingTextSizeSlot::Show).method("OnClick", &SettingTextSizeSlot::OnClick);
}

int SettingTextSizeSlot::current() const {
    return AccessSave::IsLargeText() ? 1 : 0;
}

void SettingTextSizeSlot::choose(int choice) {
    AccessSave::SetLargeText(choice == 1);
}

std::string SettingTextSizeSlot::labelKey(int choice) const {
    return choice == 1 ? "settings.text_large" : "settings.text_normal";
}
