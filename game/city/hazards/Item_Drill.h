#pragma once
// One drill of a layout: its warning circle blinks for TimeWaitToShow seconds, then the drill body
// rises out of the ground in Speed seconds, stands for TimeWaitToHide seconds and sinks back. The
// body's trigger (Item_Drill_Collider) is deadly while the body is out of the ground.
//
// Content: {"type": "Item_Drill", "CircleWarning": "@Warning", "DrillUp": "@DrillUp",
//           "TimeWaitToShow": 2, "TimeWaitToHide": 2, "Speed": 0.6}
#include <algorithm>

#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class Item_Drill : public Tavrik::MonoBase {
public:
    static constexpr float BlinkSeconds = 0.3f;
    // The body's local height when risen and when sunk.
    static constexpr float UpHeight = 0.0f;
    static constexpr float DownHeight = -3.0f;

    engine::Ref<engine::GameObject> CircleWarning;
    engine::Ref<engine::Transform> DrillUp;
    float TimeWaitToShow = 2.0f;
    float TimeWaitToHide = 2.0f;
    float Speed = 0.5f;

    void Show();
    // The width of the body the warning circle is drawn for (monster 0 at level 1).
    static constexpr float WarningBodyWidth = 2.4f;
    // Fits the coming warning to the monster it is aimed at: the circle grows by size (the monster's
    // body width over WarningBodyWidth), so that a grown monster still sees it round its feet, and it
    // lasts at least seconds (the time the monster needs to walk clear). The drill keeps its size.
    void FitWarning(float size, float seconds);
    // How long the coming warning lasts.
    float WarningSeconds() const { return std::max(TimeWaitToShow, _warnFor); }

    // Where the drill stands in its sequence, for the bot and the tests.
    bool IsWarning() const;

private:
    engine::Routine ShowRoutine();
    engine::Routine BlinkRoutine();
    engine::Routine HideRoutine();

    float _warnFor = 0.0f;
};
