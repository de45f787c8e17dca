/*
 * Turns an object with a routine that runs on while paused, adding up its own Euler angles and
 * writing them to the transform.
 */
#include "city/items/RotateItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

CHOMP_COMPONENT(RotateItem, "RotateItem") {
    type.field("axis", &RotateItem::axis).field("speed", &RotateItem::speed);
    // The cast picks the Play overload without arguments.
    type.method("Stop", &RotateItem::Stop)
        .method("Play", static_cast<void (RotateItem::*)()>(&RotateItem::Play));
}

namespace {
constexpr const char* kSpin = "SpinRoutine";
}

void RotateItem::onCreate() {
    _isPlay = true;
    _waitForSeconds = engine::WaitSeconds{TickSeconds};
    trans = &transform();
    rotation = trans->localEulerAngles();
}

void RotateItem::onEnable() {
    _isPlay = true;
    // Ends a spin left from an earlier enable; two routines would each subtract speed and double
    // the rate.
    stopRoutine(kSpin);
    startRoutine(kSpin, SpinRoutine());
}

void RotateItem::Stop() {
    _isPlay = false;
}

void RotateItem::Play() {
    _isPlay = true;
}

void RotateItem::Play(const glm::quat& angle) {
    _isPlay = true;
    rotation = engine::quatToEulerDegrees(angle);
    if (trans) trans->setLocalRotation(angle);
}

engine::Routine RotateItem::SpinRoutine() {
    while (true) {
        co_await _waitForSeconds;
        if (!_isPlay || !trans) continue;
        // The enum value is the vector index: with Y and speed 2, rotation[1] goes 0, -2, -4.
        rotation[static_cast<int>(axis)] -= speed;
        trans->setLocalRotation(engine::eulerDegreesToQuat(rotation));
    }
}
