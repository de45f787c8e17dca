/*
 * Points the follow rig at the player's monster and slides the player camera along its local z as
 * the monster's level changes. SetTarget does the setup, then leaves a subscription on the
 * monster's profile, so later levels move the camera without another call.
 */
#include "monsters/CameraController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "monsters/DinoProfile.h"
#include "monsters/TopDownCamera.h"

CHOMP_COMPONENT(CameraController, "CameraController") {
    type.field("TopDownCamera", &CameraController::TopDownCamera)
        .field("PlayerCamera", &CameraController::PlayerCamera);
}

engine::Transform* CameraController::GameCamera() {
    if (CameraController* controller = Find())
        if (engine::Transform* cam = controller->PlayerCamera.get()) return cam;
    engine::Camera* main = engine::Camera::main(engine::Engine::current().scene());
    return main ? &main->transform() : nullptr;
}

void CameraController::SetTarget(engine::Transform& target) {
    ::TopDownCamera* rig = TopDownCamera.get();
    if (rig) {
        rig->SetActive(true);
        rig->SetTarget(target);
        engine::Transform& t = rig->transform();
        glm::vec3 p = t.position();
        // Takes over the target's x at once; y and z stay where the rig has them.
        p.x = target.position().x;
        t.setPosition(p);
    }

    // The zoom follows the player's monster: its profile sits on the target itself.
    DinoProfile* profile = target.gameObject().getComponent<DinoProfile>();
    // A target without a profile of its own falls back to the one Mine() returns; with neither,
    // the zoom stays unsubscribed.
    if (!profile) profile = DinoProfile::Mine();
    if (!profile) return;
    profile->OnLevelCallback.Add(
        [this](int level) {
            engine::Transform* cam = PlayerCamera.get();
            if (!cam) return;
            _zoom.kill();
            // Axis 2 is z: level 5 gives -5 x 0.8 = -4, reached in half a second.
            _zoom = engine::tween::moveLocalAxis(*cam, 2, CameraDistanceForLevel(level), 0.5f);
        },
        this);
}
