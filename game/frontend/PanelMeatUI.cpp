/*
 * Changes the meat total through GameModels, then redraws the counter and an open upgrade panel.
 */
#include "frontend/PanelMeatUI.h"

#include <string>

#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/PanelUpgradeUI.h"

CHOMP_COMPONENT(PanelMeatUI, "PanelMeatUI") {
    type.field("TxtMeat", &PanelMeatUI::TxtMeat);
}

void PanelMeatUI::onStart() {
    Refresh();
}

void PanelMeatUI::Refresh() {
    UiUtils::SetText(TxtMeat, std::to_string(GameModels::GetGameData().Meat));
}

void PanelMeatUI::UpdateMeat(int meat) {
    GameModels::SetMeat(meat);
    Refresh();
    // Show would slide a closed panel in, so only an open one is redrawn; Find may also give none.
    if (PanelUpgradeUI* panel = PanelUpgradeUI::Find(); panel && panel->IsPopupShow()) panel->Show();
}
