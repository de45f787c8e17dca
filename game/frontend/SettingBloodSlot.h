#pragma once
// The blood row of the settings: "BLOOD : ON" in white or "BLOOD : OFF" in red.
//
// Content: {"type": "SettingBloodSlot", "TxtBlood": "@Label"}; its button calls SettingBloodSlot.OnClick.
#include "core/MonoBase.h"
#include "engine/ui/Text.h"

class SettingBloodSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtBlood;

    void Show();
    void OnClick();

private:
    void paint(bool on);
};
