/*
 * Shows whether blood is on as a coloured label and flips the saved switch on a press. Show reads
 * the state from SettingSave; OnClick paints the new state first and then stores it.
 */
#include "frontend/SettingBloodSlot.h"

#include "data/SettingSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "ui/SettingToggleSlot.h"

CHOMP_COMPONENT(SettingBloodSlot, "SettingBloodSlot") {
    type.field("TxtBlood", &SettingBloodSlot::TxtBlood);
    type.method("Show", &SettingBloodSlot::Show).method("OnClick", &SettingBloodSlot::OnClick);
}

// Without a bound label nothing is painted, yet OnClick still stores the new state.
void SettingBloodSlot::paint(bool on) {
    engine::ui::Text* label = TxtBlood.get();
    if (!label) return;
    label->setKey(on ? "settings.blood_on" : "settings.blood_off");
    label->color = on ? SettingToggleSlot::OnColor : SettingToggleSlot::OffColor;
}

void SettingBloodSlot::Show() {
    paint(SettingSave::IsBloodOn());
}

void SettingBloodSlot::OnClick() {
    const bool on = !SettingSave::IsBloodOn();
    paint(on);
    if (on)
        SettingSave::BloodOn();
    else
        SettingSave::BloodOff();
}
