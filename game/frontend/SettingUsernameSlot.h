#pragma once
// The player-name row of the settings: the stored name in a text field; every change is stored.
//
// Content: {"type": "SettingUsernameSlot", "Input": "@Field"}; the field's OnValueChanged calls
// SettingUsernameSlot.OnChangeName.
#include "core/MonoBase.h"
#include "engine/ui/InputField.h"

class SettingUsernameSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::InputField> Input;

    void Show();
    void OnChangeName();
};
