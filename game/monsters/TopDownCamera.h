#pragma once
// The follow rig: keeps its offset to the target, aims a little ahead of the target's facing and
// eases toward that point. E and Q turn it about the vertical axis. With ScaleWithTarget the offset
// and the look-ahead grow with the target's size, so a monster that grows ten times taller stays
// framed the same way (the level pull-back of CameraController comes on top).
//
// Content: {"type": "TopDownCamera", "Cam": "@CameraRig/PlayerCamera", "SeeForward": 2.0, "RotationSpeed": 3,
//           "Smoothing": 5, "ScaleWithTarget": true}
#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

class TopDownCamera : public Tavrik::SingletonGame<TopDownCamera> {
public:
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> Cam;
    engine::LayerMask Mask = engine::LayerMask::nothing();
    float SeeForward = 2.0f;
    float RotationSpeed = 3.0f;  // degrees per frame
    float Smoothing = 5.0f;      // per second
    bool ScaleWithTarget = false;

    void onStart() override;
    void onUpdate() override;

    void SetTarget(engine::Transform& t);
    // Rig position minus target position at the target's size 1.
    glm::vec3 Offset() const { return _offset; }

private:
    float targetSize() const;
    void measureOffset();

    glm::vec3 _offset{0.0f};
};
