/*
 * Paints the row's icon from the preference and flips it on a touch, through the derived row's
 * isOn and turn; without a sound manager Show paints off and OnClick does nothing.
 */
#include "ui/SettingToggleSlot.h"

#include "audio/SoundManager.h"

void SettingToggleSlot::Show() {
    const Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    paint(manager && isOn(*manager));
}

void SettingToggleSlot::OnClick() {
    Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    if (!manager) return;
    const bool on = !isOn(*manager);
    paint(on);
    turn(*manager, on);
}

void SettingToggleSlot::paint(bool on) {
    if (engine::ui::Image* image = Icon.get()) image->color = on ? OnColor : OffColor;
}
