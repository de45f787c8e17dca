#pragma once
// The menu's multiplayer lobby: the player's multiplayer totals and the map choice, then the room
// of ten joining row by row; two seconds after the tenth it hands over to the deployment.
// Open it with PopupMultiPlayerConfig::Instance().Show().
//
// Content: {"type": "PopupMultiPlayerConfig", "PopupBase": "@", "TxtTotalPlay": "@Panel/Totals/Play/Count",
//           "TxtTotalWin": ..., "TxtTotalKills": ..., "PanelIo": "@Panel/PanelIo",
//           "PanelCheckInternet": "@Panel/PanelCheckInternet", "PanelChooseMap": "@Panel/PanelChooseMap",
//           "Slots": ["@Panel/PanelIo/Rows/Row0", ...], "StartDelay": 2}
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "multiplayer/IoSlot.h"
#include "multiplayer/PanelChooseMapUI.h"
#include "ui/PopupBase.h"

class PopupMultiPlayerConfig : public Tavrik::SingletonGame<PopupMultiPlayerConfig> {
public:
    // A multiplayer room holds the player and nine rivals.
    static constexpr int RoomSize = 10;

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtTotalPlay;
    engine::Ref<engine::ui::Text> TxtTotalWin;
    engine::Ref<engine::ui::Text> TxtTotalKills;
    engine::Ref<engine::GameObject> PanelIo;
    // A connection notice the lobby never shows (the room is made on the device).
    engine::Ref<engine::GameObject> PanelCheckInternet;
    engine::Ref<PanelChooseMapUI> PanelChooseMap;
    std::vector<engine::Ref<IoSlot>> Slots;
    // Seconds the full room shows before the deployment.
    float StartDelay = 2.0f;

    void Show();
    // Fills the room and starts the joining (the map buttons).
    void Check();
    // One more player joined; the tenth starts the hand-over.
    void AddUser();
    // Closes the lobby; a room that is full and waiting for its hand-over is called off.
    void Hide();

    int TotalUserJoin() const { return _totalUserJoin; }
    // The hand-over has begun (the room is full).
    bool Starting() const { return _starting; }

private:
    engine::Routine StartGame();
    void close();

    int _totalUserJoin = 0;
    bool _starting = false;
};
