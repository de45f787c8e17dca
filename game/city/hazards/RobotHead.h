#pragma once
// The display on a robot's head: turned to the camera after all movement, so it always reads.
//
// Content: {"type": "RobotHead", "ShootBar": "@Bar"}
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class RobotHead : public Tavrik::MonoBase {
public:
    // A bar on the display, shown as it is set on the template.
    engine::Ref<engine::Transform> ShootBar;

    void onEnable() override;
    void onLateUpdate() override;

private:
    engine::Ref<engine::Transform> _cam;
};
