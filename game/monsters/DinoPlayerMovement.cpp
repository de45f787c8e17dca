/*
 * Turns a held direction into movement of the player's monster. Each frame takes the override or
 * the stick, remembers the last direction beyond the dead zone, eases the body's yaw toward it and
 * moves the character controller at SpeedMovement. Effects act through two shared states: the
 * speed, which timers return to beginSpeed, and the stop flag, which suspends steering and gravity
 * alike.
 */
#include "monsters/DinoPlayerMovement.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(DinoPlayerMovement, "DinoPlayerMovement") {
    type.inherit<DinoMovement>()
        .field("Controller", &DinoPlayerMovement::Controller)
        .field("Gravity", &DinoPlayerMovement::Gravity)
        .field("TurnSmoothTime", &DinoPlayerMovement::turnSmoothTime);
}

namespace {

// Shortest signed turn in degrees: from 350 to 10 the remainder is -340, which becomes +20 instead
// of a turn nearly all the way round.
float deltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Critically damped spring toward a value (the usual game-engine smooth damp), for angles in degrees.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Places the target next to current, so 350 toward 10 eases up to 370 instead of swinging back
    // through 180.
    target = current + deltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Do not overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

void DinoPlayerMovement::onStart() {
    _dinoProfile = gameObject().getComponent<DinoProfile>();
    if (!Controller) Controller = gameObject().getComponent<engine::CharacterController>();
}

void DinoPlayerMovement::onUpdate() {
    engine::VirtualJoystick& stick = engine::Input::get().joystick();
    const DinoProfile* profile = _dinoProfile.get();
    const bool device = _steeringOverride.has_value() || stick.hasActiveDevice();
    if (_isStopped || (profile && profile->IsDeath)) return;
    // Paused or under a full-screen ad the time stands still: no stick on screen then.
    if (engine::Engine::current().time().timeScale() > 0.0f) stick.markSteering();
    if (!device) return;

    const glm::vec2 d = _steeringOverride ? *_steeringOverride : stick.direction();
    if (glm::length(d) >= 0.1f) {
        horizontal = d.x;
        vertical = d.y;
        _inputTemp = d;
    } else {
        horizontal = _inputTemp.x;
        vertical = _inputTemp.y;
    }

    // Normalised, so the stick's tilt chooses only the direction: a half-pushed stick still runs
    // at full speed.
    glm::vec3 m(horizontal, 0.0f, vertical);
    const float len = glm::length(m);
    if (len > 0.0f) m /= len;
    const float dt = engine::Engine::current().time().deltaTime();

    glm::vec3 v(0.0f);
    if (glm::length(m) >= 0.1f) {
        try {
            const float a = glm::degrees(std::atan2(m.x, m.z));
            const float current = transform().eulerAngles().y;
            const float s = smoothDampAngle(current, a, turnSmoothVelocity, turnSmoothTime, dt);
            if (!std::isfinite(s)) throw std::runtime_error("turn angle is not a number");
            transform().setRotation(glm::angleAxis(glm::radians(s), glm::vec3(0, 1, 0)));
            // Travel uses the raw angle a, not the eased s: the monster changes course at once
            // while its body catches up. Stick (1, 0) gives a = 90 and v = (1, 0, 0).
            v = glm::angleAxis(glm::radians(a), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
            setAnimBool("IsRun", true);
        } catch (const std::exception& e) {
            v = glm::vec3(0.0f);
            engine::Log::info(std::string("ERROR: ") + e.what());
        }
    } else {
        setAnimBool("IsRun", false);
    }

    // v starts from zero each frame, so the fall does not accelerate: with Gravity 60, dt 0.02 and
    // speed 5, v.y is -1.2 and the step down 0.12 units.
    v.y -= Gravity * dt;
    if (engine::CharacterController* c = Controller.get()) c->move(v * SpeedMovement * dt);
}

void DinoPlayerMovement::restartResetSpeed(float time) {
    // Only the newest timer may end a speed change; an older one left running would cut it short.
    stopRoutine("ResetSpeedRoutine");
    startRoutine("ResetSpeedRoutine", ResetSpeedRoutine(time));
}

void DinoPlayerMovement::SetSpeedMovementByPercent(int percent, float time) {
    // Measured from beginSpeed, so changes replace each other instead of stacking: from 6, 50
    // percent gives 9 and -50 gives 3.
    SpeedMovement = beginSpeed + static_cast<float>(percent) / 100.0f * beginSpeed;
    if (time > 0.0f) restartResetSpeed(time);
}

void DinoPlayerMovement::SetSpeedMovementDirect(float speed, float time) {
    SpeedMovement = speed;
    if (time > 0.0f) restartResetSpeed(time);
}

void DinoPlayerMovement::Stop(bool status) {
    // Shares its flag with StopByTime, so a timed release still pending there also ends a block
    // set here.
    _isStopped = status;
}

void DinoPlayerMovement::StopByTime(float time) {
    _isStopped = true;
    // Not restarted: each call releases on its own, the first to finish wins.
    if (time > 0.0f) startRoutine(UnblockRoutine(time));
}

void DinoPlayerMovement::MoveTween(glm::vec3 position) {
    // Holds steering for the length of the tween, so that the two do not both move the monster.
    StopByTime(0.3f);
    engine::tween::move(transform(), position, 0.3f);
}

bool DinoPlayerMovement::IsMovement() const {
    const engine::CharacterController* c = Controller.get();
    return c && glm::length(c->velocity()) > 0.1f;
}

engine::Routine DinoPlayerMovement::ResetSpeedRoutine(float time) {
    co_await engine::WaitSeconds{time};
    SpeedMovement = beginSpeed;
}

engine::Routine DinoPlayerMovement::UnblockRoutine(float time) {
    co_await engine::WaitSeconds{time};
    _isStopped = false;
}
