#pragma once
// The frame-rate row of the settings: switches 60 -> 30 -> 60 (any other stored rate becomes 60).
//
// Content: {"type": "SettingFpsSlot", "TxtFps": "@Label"}; its button calls SettingFpsSlot.OnClick.
#include "core/MonoBase.h"
#include "engine/ui/Text.h"

class SettingFpsSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtFps;

    void Show();
    void OnClick();
};
