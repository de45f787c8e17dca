#pragma once
// Steers the player's monster with the on-screen joystick (keyboard and gamepad feed the same
// direction) and moves it with the character controller. Letting go of the stick does not stop the
// monster: it keeps running in the last held direction.
//
// Content: {"type": "DinoPlayerMovement", "SpeedMovement": 6, "Controller": "@", "Gravity": 60}
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "monsters/DinoMovement.h"

namespace engine {
class CharacterController;
}
class DinoProfile;

class DinoPlayerMovement : public DinoMovement {
public:
    engine::Ref<engine::CharacterController> Controller;
    float Gravity = 60.0f;
    float turnSmoothVelocity = 0.0f;
    float turnSmoothTime = 0.1f;
    float horizontal = 0.0f;
    float vertical = 0.0f;

    void onStart() override;
    void onUpdate() override;

    void SetSpeedMovementByPercent(int percent, float time) override;
    void SetSpeedMovementDirect(float speed, float time) override;
    void Stop(bool status) override;
    void StopByTime(float time) override;
    void MoveTween(glm::vec3 position) override;
    bool IsMovement() const override;

    // Steering hook for the autoplay bot: while set, this direction is read in place of the joystick
    // (as if a device were active and held there). nullopt hands steering back to the joystick.
    void SetSteeringOverride(std::optional<glm::vec2> direction) { _steeringOverride = direction; }

    bool IsStopped() const { return _isStopped; }
    glm::vec2 LastInput() const { return _inputTemp; }

private:
    engine::Routine ResetSpeedRoutine(float time);
    engine::Routine UnblockRoutine(float time);
    void restartResetSpeed(float time);

    glm::vec2 _inputTemp{0.0f};
    std::optional<glm::vec2> _steeringOverride;
    bool _isStopped = false;
    engine::Ref<DinoProfile> _dinoProfile;
};
