#pragma once
// A settings row that steps through a few choices on each touch ("TEXT SIZE : LARGE"): the label
// names the choice, white, or red for a switch that is off. Each row stores and applies its choice
// at once.
#include <string>

#include "core/MonoBase.h"
#include "engine/ui/Text.h"

class SettingChoiceSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtLabel;

    void Show();
    void OnClick();

protected:
    virtual int choiceCount() const = 0;
    virtual int current() const = 0;
    virtual void choose(int choice) = 0;
    // The string key of a choice's label ("settings.text_large").
    virtual std::string labelKey(int choice) const = 0;
    // A switch's "off" is drawn red, like the blood row.
    virtual bool isOff(int /*choice*/) const { return false; }
};
