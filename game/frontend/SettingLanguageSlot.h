#pragma once
// The language row of the settings: each press takes the next language (default -> English ->
// 中文 -> default), and every open screen follows at once.
//
// Content: {"type": "SettingLanguageSlot", "TxtLanguage": "@Label"}; its button calls
// SettingLanguageSlot.OnClick.
#include "core/MonoBase.h"
#include "engine/ui/Text.h"

class SettingLanguageSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtLanguage;

    void Show();
    void OnClick();
};
