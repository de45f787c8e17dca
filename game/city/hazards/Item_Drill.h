#pragma once
// One drill of a layout: its warning circle blinks for TimeWaitToShow seconds, then the drill body
// rises out of the ground in Speed seconds, stands for TimeWaitToHide seconds and sinks back. The
// body's trigger (Item_Drill_Collider) is deadly all the while.
//
// Content: {"type": "Item_Drill", "CircleWarning": "@Warning", "DrillUp": "@DrillUp",
//           "TimeWaitToShow": 2, "TimeWaitToHide": 2, "Speed": 0.6}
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

    // Where the drill stands in its sequence, for the bot and the tests.
    bool IsWarning() const;

private:
    engine::Routine ShowRoutine();
    engine::Routine BlinkRoutine();
    engine::Routine HideRoutine();
};
