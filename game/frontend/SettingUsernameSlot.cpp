/*
 * Copies the stored player name into the input field on Show and hands the field's text to
 * GameModels when a change is reported.
 */
#include "frontend/SettingUsernameSlot.h"

#include "data/GameModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingUsernameSlot, "SettingUsernameSlot") {
    type.field("Input", &SettingUsernameSlot::Input);
    type.method("Show", &SettingUsernameSlot::Show)
        .method("OnChangeName", &SettingUsernameSlot::OnChangeName);
}

// A player without a stored name gets an empty field.
void SettingUsernameSlot::Show() {
    // Without notifying: showing the stored name is no change of it.
    if (engine::ui::InputField* field = Input.get())
        field->setTextWithoutNotify(GameModels::GetGameData().UserName.value_or(""));
}

void SettingUsernameSlot::OnChangeName() {
    if (const engine::ui::InputField* field = Input.get()) GameModels::SetUserName(field->text());
}
