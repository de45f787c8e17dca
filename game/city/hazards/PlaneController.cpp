/*
 * Takes an aircraft through one pooled life. onEnable resets it, Fly puts it on an endless path
 * tween, Death hands it over to gravity, and onUpdate watches the fall, sets off the explosion and
 * returns it to the pool. IsDeath separates flying from falling and stays set until the next
 * onEnable. BiteAircraft is the way in for a bite and reports the score.
 */
#include "city/hazards/PlaneController.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundUtils.h"
#include "city/HudText.h"
#include "city/hazards/LevelSpawnPlane.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Tween.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "play/AircraftBite.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(PlaneController, "PlaneController") {
    type.field("Count", &PlaneController::Count)
        .field("TimeEndPath", &PlaneController::TimeEndPath)
        .field("FullBody", &PlaneController::FullBody)
        .field("SmokeList", &PlaneController::SmokeList);
}

namespace {
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);
const glm::vec4 kMagenta(1.0f, 0.0f, 1.0f, 1.0f);
}  // namespace

void PlaneController::onEnable() {
    // Taken from the pool: upright, clean and flying again, whatever its last crash left.
    if (!_rigid) _rigid = gameObject().getComponent<engine::Rigidbody>();
    if (!_capsule) _capsule = gameObject().getComponent<engine::CapsuleCollider>();
    if (engine::Rigidbody* rigid = _rigid.get()) {
        // The last fall left the body dynamic and moving, so its speed is cleared before it turns
        // kinematic and the path tween moves it again.
        rigid->setVelocity(glm::vec3(0.0f));
        rigid->setAngularVelocity(glm::vec3(0.0f));
        rigid->setKinematic(true);
        rigid->setUseGravity(false);
    }
    if (engine::CapsuleCollider* capsule = _capsule.get()) capsule->setEnabled(true);
    IsDeath = false;
    for (auto& s : SmokeList)
        if (engine::GameObject* smoke = s.get()) smoke->setActive(false);
    if (engine::Transform* body = FullBody.get()) {
        // A roll cut short by an early crash could go on turning the body after the reset, so it
        // is ended before the rotation is cleared.
        engine().tweens().killTarget(body->id());
        body->setLocalRotation(kNoTurn);
    }
}

void PlaneController::Fly(const std::vector<glm::vec3>& paths) {
    if (paths.empty()) return;
    engine::Transform& t = transform();
    t.setPosition(paths.front());
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.resolution = PathResolution;
    options.closed = false;
    options.orientToPath = true;
    // One lap takes TimeEndPath. The path is not closed, so every restart jumps from the last
    // point to the first; the loop looks seamless only if those two meet.
    engine::tween::path(t, paths, TimeEndPath, options)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopType::Restart);
}

void PlaneController::Death() {
    if (IsDeath) return;
    IsDeath = true;
    engine::Transform& t = transform();
    // The path tween has no end of its own and would keep setting the position against gravity.
    engine().tweens().killTarget(t.id());
    if (engine::Rigidbody* rigid = _rigid.get()) {
        rigid->setKinematic(false);
        rigid->setUseGravity(true);
        rigid->wakeUp();
    }
    // With its capsule on, the wreck could come to rest on something above CrashHeight, and
    // onUpdate would never finish it.
    if (engine::CapsuleCollider* capsule = _capsule.get()) capsule->setEnabled(false);
    for (auto& s : SmokeList)
        if (engine::GameObject* smoke = s.get()) smoke->setActive(true);
    if (engine::Transform* body = FullBody.get())
        engine::tween::rotateLocal(*body, glm::vec3(0.0f, 0.0f, RollDegrees), RollSeconds);
    const glm::vec3 here = t.position();
    Tavrik::PoolUtils::Spawn(PoolConstants::VehicleExplosion, here, kNoTurn);
    const glm::quat flat = glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f)));
    if (HudText* text = Tavrik::PoolUtils::Spawn<HudText>(PoolConstants::HudText, here, flat))
        text->SetText(here, "+" + std::to_string(Count), kMagenta, ScoreTextSize, ScoreTextFade);
    // The delay counts from the bite, not from the explosion, so after a fall longer than 3 s the
    // replacement can be up before this one crashes.
    if (LevelSpawnPlane* spawner = LevelSpawnPlane::Find()) spawner->SpawnWithTime(NextTakeOff);
}

void PlaneController::onUpdate() {
    if (!IsDeath) return;
    const engine::Transform* body = FullBody.get();
    // The body's own height decides the crash, since it can differ from the root's; the root
    // serves only when there is no body.
    const glm::vec3 at = body ? body->position() : transform().position();
    if (at.y > CrashHeight) return;
    Tavrik::PoolUtils::Spawn(PoolConstants::AtomExplosion, glm::vec3(at.x, ExplosionHeight, at.z), kNoTurn);
    SoundUtils::AtomBombExplosion();
    Tavrik::PoolUtils::Despawn(&transform());
}

// The hit part may be a child, so the aircraft is looked up through its parents. The result is
// empty for other objects and for an aircraft already falling, so two bites on one plane score
// once.
std::optional<int> BiteAircraft(engine::GameObject& part) {
    PlaneController* plane = part.getComponentInParent<PlaneController>();
    if (!plane || plane->IsDeath) return std::nullopt;
    plane->Death();
    return plane->Count;
}
