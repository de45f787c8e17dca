#pragma once
// The deadly trigger on a drill's body: whatever it touches is destroyed or killed. A monster it
// kills has no killer; IsDeathByDrill marks the cause.
//
// Content (on the drill body, with a trigger collider and a kinematic rigid body):
//   {"type": "Item_Drill_Collider"}
#include "core/MonoBase.h"

class Item_Drill_Collider : public Tavrik::MonoBase {
public:
    void onTriggerBegin(const engine::Contact& contact) override;
};
