/*
 * Names the active language in the settings row and moves to the next one on a press.
 */
#include "frontend/SettingLanguageSlot.h"

#include "core/GameLanguage.h"
#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Strings.h"

CHOMP_COMPONENT(SettingLanguageSlot, "SettingLanguageSlot") {
    type.field("TxtLanguage", &SettingLanguageSlot::TxtLanguage);
    type.method("Show", &SettingLanguageSlot::Show).method("OnClick", &SettingLanguageSlot::OnClick);
}

void SettingLanguageSlot::Show() {
    // The name is itself a looked-up string, so each language needs its own "language." entry.
    const std::string name = engine::Strings::text("language." + engine::Strings::language());
    UiUtils::SetKey(TxtLanguage, "settings.language", {{"name", name}});
}

void SettingLanguageSlot::OnClick() {
    // Applied before Show, which reads the active language again.
    GameLanguage::Apply(GameLanguage::Next());
    Show();
}
