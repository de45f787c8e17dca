/*
 * Switches parts of the match screen on and off: the pause button by game mode at the start, the
 * HideList elements whenever a popup opens or closes. Visible keeps no count of its callers, so
 * the latest call decides.
 */
#include "match/hud/UiManager.h"

#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "match/hud/PopupPause.h"
#include "services/PopupRate.h"

void UiManager::onStart() {
    if (!ButtonPause) return;
    // In a mode other than these two the button keeps the state it had.
    if (GameSave::GameMode == GameEnum::GameMode::Campaign) ButtonPause->setActive(true);
    if (GameSave::GameMode == GameEnum::GameMode::MultiPlayer) ButtonPause->setActive(false);
}

void UiManager::Visible(bool status) {
    for (auto& element : HideList)
        if (element) element->setActive(status);
}

void UiManager::ShowRate() {
    // An exact match, not a minimum: with a rating level of 5, a MaxLevel of 4 or 6 shows nothing.
    if (GameModels::GetGameData().MaxLevel != GameSave::GetRateLevel()) return;
    if (CanvasHud) CanvasHud->setActive(true);
    PopupRate::Instance().Show();
}

void UiManager::OnClickPause() {
    PopupPause::Instance().Show();
}

CHOMP_COMPONENT(UiManager, "UiManager") {
    type.field("ButtonPause", &UiManager::ButtonPause)
        .field("CanvasHud", &UiManager::CanvasHud)
        .field("HideList", &UiManager::HideList)
        .method("OnClickPause", &UiManager::OnClickPause);
}
