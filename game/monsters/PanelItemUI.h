#pragma once
// How long each power-up of the player's monster still lasts: three timer panels (speed, power,
// immortality), each hidden while its power-up is not running. A bar's fill is a transform whose
// local x scale is the part of the time used up, 0 to 1; it advances in steps of 0.1 s of game
// time, so it stops while the game is paused. A second pick-up restarts its bar with the new length.
//
// Content: {"type": "PanelItemUI", "PanelSpeed": "@Speed", "SpeedBar": "@Speed/Track/Fill", ...}
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class PanelItemUI : public Tavrik::SingletonGame<PanelItemUI> {
public:
    engine::Ref<engine::GameObject> PanelSpeed;
    engine::Ref<engine::GameObject> PanelPower;
    engine::Ref<engine::GameObject> PanelImmortal;
    engine::Ref<engine::Transform> SpeedBar;
    engine::Ref<engine::Transform> PowerBar;
    engine::Ref<engine::Transform> ImmortalBar;

    void ShowSpeedBar(float time);
    void ShowPowerBar(float time);
    void ShowImmortalBar(float time);

private:
    // One bar's state; the three run independently, each in its own named routine.
    struct Timer {
        const char* routine;
        float total = 0.0f;
        float run = 0.0f;
    };
    void show(Timer& timer, const engine::Ref<engine::GameObject>& panel,
              const engine::Ref<engine::Transform>& bar, float time);
    engine::Routine countdown(Timer& timer, engine::Ref<engine::GameObject> panel,
                              engine::Ref<engine::Transform> bar);

    Timer _speed{"SpeedBarRoutine"};
    Timer _power{"PowerBarRoutine"};
    Timer _immortal{"ImmortalBarRoutine"};
};
