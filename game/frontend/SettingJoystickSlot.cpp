/*
 * Turns the joystick placement kept in AccessSave into a choice number and back by plain casts.
 */
#include "frontend/SettingJoystickSlot.h"

#include "data/AccessSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingJoystickSlot, "SettingJoystickSlot") {
    type.field("TxtLabel", &SettingJoystickSlot::TxtLabel);
    type.method("Show", &SettingJoystickSlot::Show).method("OnClick", &SettingJoystickSlot::OnClick);
}

int SettingJoystickSlot::current() const {
    return static_cast<int>(AccessSave::Joystick());
}

void SettingJoystickSlot::choose(int choice) {
    AccessSave::SetJoystick(static_cast<engine::JoystickPlacement>(choice));
}

std::string SettingJoystickSlot::labelKey(int choice) const {
    // Indexed by the numeric value of engine::JoystickPlacement, so the order here must follow
    // that enum and the choice must stay within 0 to 2.
    static const char* const names[] = {"settings.joystick_floating", "settings.joystick_left",
                                        "settings.joystick_right"};
    return names[choice];
}
