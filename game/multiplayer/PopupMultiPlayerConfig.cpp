/*
 * Takes the lobby from the map choice to the deployment. Show refreshes the totals and opens the
 * map panel, whose buttons call Check; Check draws a room and gives each player a row. The rows
 * report back through AddUser as they join, and the report that fills the room starts StartGame.
 * _starting marks that full room and blocks a new Check until Hide clears it.
 */
#include "multiplayer/PopupMultiPlayerConfig.h"

#include <string>

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/VumExecute.h"
#include "services/AdsManager.h"
#include "ui/DeployCircleUI.h"

CHOMP_COMPONENT(PopupMultiPlayerConfig, "PopupMultiPlayerConfig") {
    type.field("PopupBase", &PopupMultiPlayerConfig::PopupBase)
        .field("TxtTotalPlay", &PopupMultiPlayerConfig::TxtTotalPlay)
        .field("TxtTotalWin", &PopupMultiPlayerConfig::TxtTotalWin)
        .field("TxtTotalKills", &PopupMultiPlayerConfig::TxtTotalKills)
        .field("PanelIo", &PopupMultiPlayerConfig::PanelIo)
        .field("PanelCheckInternet", &PopupMultiPlayerConfig::PanelCheckInternet)
        .field("PanelChooseMap", &PopupMultiPlayerConfig::PanelChooseMap)
        .field("Slots", &PopupMultiPlayerConfig::Slots)
        .field("StartDelay", &PopupMultiPlayerConfig::StartDelay);
    type.method("Show", &PopupMultiPlayerConfig::Show)
        .method("Check", &PopupMultiPlayerConfig::Check)
        .method("Hide", &PopupMultiPlayerConfig::Hide);
}

namespace {
const char* const kStart = "start";
}

void PopupMultiPlayerConfig::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    const GameData& data = GameModels::GetGameData();
    UiUtils::SetText(TxtTotalWin, std::to_string(data.IoTotalWin));
    UiUtils::SetText(TxtTotalPlay, std::to_string(data.IoTotalPlay));
    UiUtils::SetText(TxtTotalKills, std::to_string(data.IoTotalKill));
    UiUtils::SetActive(PanelIo, false);
    UiUtils::SetActive(PanelCheckInternet, false);
    if (PanelChooseMapUI* maps = PanelChooseMap.get()) {
        // Switching the panel off first gives it a fresh activation even if it was already on.
        maps->gameObject().setActive(false);
        maps->gameObject().setActive(true);
        maps->Show();
    }
}

void PopupMultiPlayerConfig::Check() {
    if (_starting) return;  // the room is full and on its way
    UiUtils::SetActive(PanelCheckInternet, false);
    if (PanelChooseMapUI* maps = PanelChooseMap.get()) maps->gameObject().setActive(false);
    UiUtils::SetActive(PanelIo, true);
    // Must be zero before the rows are configured: the local player's row joins inside Config and
    // calls AddUser at once.
    _totalUserJoin = 0;
    // Join adds the local player itself, so 10 - 1 = 9 rivals make a room of ten.
    IoManager::Join(RoomSize - 1);
    for (auto& s : Slots)
        if (IoSlot* slot = s.get()) slot->gameObject().setActive(false);
    const std::vector<IoUser>& room = IoManager::IoUserList;
    // With 8 rows for 10 players only 8 rows would join, the count would stop short of RoomSize
    // and the hand-over would not start.
    if (room.size() > Slots.size())
        engine::logError("PopupMultiPlayerConfig: ", room.size(), " players but only ", Slots.size(),
                         " rows");
    for (size_t i = 0; i < room.size() && i < Slots.size(); ++i) {
        if (IoSlot* slot = Slots[i].get()) {
            slot->gameObject().setActive(true);
            slot->Config(room[i]);
        }
    }
}

void PopupMultiPlayerConfig::AddUser() {
    _totalUserJoin += 1;
    // The check on _starting keeps a second hand-over from being started for the same room.
    if (_totalUserJoin == RoomSize && !_starting) {
        _starting = true;
        startRoutine(kStart, StartGame());
    }
}

engine::Routine PopupMultiPlayerConfig::StartGame() {
    co_await engine::WaitSeconds{StartDelay};
    // Set only after the wait, so a lobby closed in the meantime leaves the game mode as it was.
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    if (!VumGame::VumExecute::IsOpenGame) AdsManager::Instance().ShowInter();
    // Uses close and not Hide, which would stop this very routine and clear _starting while the
    // deployment is opening.
    close();
    DeployCircleUI::Instance().Show();
}

void PopupMultiPlayerConfig::Hide() {
    // Closed by the player: a full room waiting for its hand-over starts no match.
    stopRoutine(kStart);
    // Lets a later Check fill a new room.
    _starting = false;
    close();
}

void PopupMultiPlayerConfig::close() {
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}
