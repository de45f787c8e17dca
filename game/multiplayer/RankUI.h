#pragma once
// The multiplayer match's panel: the three-minute countdown, the kill counter and the live ranking
// by level, with the crown on the leader. It ends the match (GameManager::WinIO) when the time is
// up or every rival is dead. One per game scene.
//
// Content: {"type": "RankUI", "Panel": "@Panel", "MyRank": "@Panel/MyRank", "TxtKill": "@Panel/Kill/Text",
//           "TxtTimer": "@Panel/Timer/Text", "Slots": ["@Panel/Rows/Row0", ...], "TotalTime": 180}
#include <string>
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "multiplayer/RankSlot.h"

class RankUI : public Tavrik::SingletonGame<RankUI> {
public:
    // Rows shown: the top four; the player's own row joins below when the player is further down.
    static constexpr int VisibleRows = 4;

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<RankSlot> MyRank;
    engine::Ref<engine::ui::Text> TxtKill;
    engine::Ref<engine::ui::Text> TxtTimer;
    // One row per possible player (at least ten).
    std::vector<engine::Ref<RankSlot>> Slots;
    // The match's length in seconds.
    int TotalTime = 180;

    void onCreate() override;

    void Show();
    // Restarts the countdown at TotalTime.
    void RunTime();
    // One rival dead; every rival dead ends the match.
    void UpdateKill();
    void ShowMyRank(bool status);

    int TotalKill() const { return _totalKill; }
    int TimeLeft() const { return _totalTime; }
    // The rows in use, in room order.
    const std::vector<engine::Ref<RankSlot>>& SlotRoomList() const { return _slotRoomList; }

private:
    void OnLevelChanged();
    void OnDeath(bool isMine);
    engine::Routine Countdown();

    std::vector<engine::Ref<RankSlot>> _slotRoomList;
    int _totalKill = 0;
    int _totalTime = 180;
    bool _ended = false;
};
