/*
 * Draws a settings row and steps it through its choices by way of the hooks its subclasses supply.
 */
#include "frontend/SettingChoiceSlot.h"

#include "ui/SettingToggleSlot.h"

void SettingChoiceSlot::Show() {
    engine::ui::Text* text = TxtLabel.get();
    if (!text) return;
    const int choice = current();
    text->setKey(labelKey(choice));
    text->color = isOff(choice) ? SettingToggleSlot::OffColor : SettingToggleSlot::OnColor;
}

void SettingChoiceSlot::OnClick() {
    // The modulo wraps the last choice to the first: with three choices, (2 + 1) % 3 = 0.
    choose((current() + 1) % choiceCount());
    Show();
}
