#pragma once
// The match camera driver: attaches the follow rig to the player's monster and pulls the camera
// back as the monster grows (local z = -0.8 x level).
//
// Content: {"type": "CameraController", "TopDownCamera": "@CameraRig",
//           "PlayerCamera": "@CameraRig/PlayerCamera"}
#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

class TopDownCamera;

class CameraController : public Tavrik::SingletonGame<CameraController> {
public:
    engine::Ref<::TopDownCamera> TopDownCamera;
    engine::Ref<engine::Transform> PlayerCamera;

    // Called once by the match driver with the player's monster.
    void SetTarget(engine::Transform& target);

    // The camera labels and bars face: the controller's player camera, else the scene's main
    // camera; none in a scene without either.
    static engine::Transform* GameCamera();

    // Local z of the camera for a monster level.
    static float CameraDistanceForLevel(int level) { return -static_cast<float>(level) * 0.8f; }

private:
    engine::TweenHandle _zoom;  // a new level replaces the slide still under way
};
