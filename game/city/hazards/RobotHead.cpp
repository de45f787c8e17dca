/*
 * Takes over the camera's viewing direction instead of aiming at its position, so the display
 * stays square to the view even at the screen's edge.
 */
#include "city/hazards/RobotHead.h"

#include "engine/core/ComponentRegistry.h"
#include "monsters/CameraController.h"

CHOMP_COMPONENT(RobotHead, "RobotHead") {
    type.field("ShootBar", &RobotHead::ShootBar);
}

void RobotHead::onEnable() {
    _cam = CameraController::GameCamera();
}

void RobotHead::onLateUpdate() {
    const engine::Transform* cam = _cam.get();
    if (!cam) return;
    engine::Transform& t = transform();
    t.lookAt(t.position() + cam->forward());
}
