/*
 * Shows map 2 either as a join button or as a mask with the required level, and turns a map click
 * into a stored MapId followed by the lobby's Check. IsMap2Open decides both what is shown and
 * whether the click counts.
 */
#include "multiplayer/PanelChooseMapUI.h"

#include <string>

#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "engine/core/ComponentRegistry.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupMultiPlayerConfig.h"

CHOMP_COMPONENT(PanelChooseMapUI, "PanelChooseMapUI") {
    type.field("ButtonJoinMap2", &PanelChooseMapUI::ButtonJoinMap2)
        .field("Map2Mask", &PanelChooseMapUI::Map2Mask)
        .field("TxtRequire", &PanelChooseMapUI::TxtRequire);
    type.method("Show", &PanelChooseMapUI::Show)
        .method("OnClickJoinMap1", &PanelChooseMapUI::OnClickJoinMap1)
        .method("OnClickJoinMap2", &PanelChooseMapUI::OnClickJoinMap2);
}

bool PanelChooseMapUI::IsMap2Open() {
    // The comparison is strict: with the limit at 25, a MaxLevel of 25 keeps the map locked and 26
    // opens it.
    return GameModels::GetGameData().MaxLevel > Constants::MultiPlayerMap2;
}

void PanelChooseMapUI::Show() {
    UiUtils::SetActive(ButtonJoinMap2, false);
    UiUtils::SetActive(Map2Mask, true);
    if (IsMap2Open()) {
        UiUtils::SetActive(Map2Mask, false);
        UiUtils::SetActive(ButtonJoinMap2, true);
    } else {
        UiUtils::SetKey(TxtRequire, "lobby.map_lock", {{"n", Constants::MultiPlayerMap2}});
    }
}

void PanelChooseMapUI::OnClickJoinMap1() {
    // Written before Check, which fills the room and so starts the way to the match that uses this
    // map.
    IoManager::MapId = 1;
    PopupMultiPlayerConfig::Instance().Check();
}

void PanelChooseMapUI::OnClickJoinMap2() {
    // The button is hidden while locked; a stray call must not open the locked map.
    if (!IsMap2Open()) return;
    IoManager::MapId = 2;
    PopupMultiPlayerConfig::Instance().Check();
}
