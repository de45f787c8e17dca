#pragma once
// The movement base shared by the player's and the rivals' monsters. The monster controller and the
// effects call these operations without knowing who steers; the base versions only keep the speed.
//
// Content (through DinoPlayerMovement or DinoRivalMovement, which inherit it): {"SpeedMovement": 6}
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class DinoMovement : public Tavrik::MonoBase {
public:
    float SpeedMovement = 5.0f;  // world units per second
    engine::Ref<engine::Animator> anim;
    float beginSpeed = 5.0f;  // what temporary speed changes return to

    void onCreate() override;

    virtual void InitSpeed(float speed);
    virtual void SetSpeedMovementByPercent(int percent, float time);
    virtual void SetSpeedMovementDirect(float speed, float time);
    // true blocks, false releases.
    virtual void Stop(bool status);
    virtual void StopByTime(float time);
    // The push back after a hit on a building or vehicle.
    virtual void MoveTween(glm::vec3 position);
    virtual bool IsMovement() const;

protected:
    // Sets a bool parameter of the animator, when the monster has one.
    void setAnimBool(const char* name, bool value);
};
