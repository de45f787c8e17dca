#pragma once
// The blinking circle on the ground where a bomb will land. Show sizes the circle to the bomb and
// releases the bomb from the sky above it; the circle goes back to the pool when the bomb explodes.
//
// Content (pooled "Item_AtomBomb_Warning"): {"type": "Item_AtomBomb_Warning", "CircleWarning": "@Circle"}
// The circle's model has a radius of 0.5, so at scale s it covers the blast's reach (0.5 s).
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class Item_AtomBomb_Warning : public Tavrik::MonoBase {
public:
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr float DropHeight = 30.0f;

    engine::Ref<engine::Transform> CircleWarning;

    void onEnable() override;
    void Show(float scale);

private:
    engine::Routine BlinkRoutine();
};
