/*
 * Lets a dropped bomb fall and, on reaching the ground, sets off its effects and strikes
 * everything in the blast. The order is onEnable, which resets the state, then Drop, then onUpdate
 * until the height is 0 or less, then Explosion. _isExplosion ends the updates, so the fall sets
 * off one explosion per drop.
 */
#include "city/hazards/Item_AtomBomb.h"

#include "audio/SoundUtils.h"
#include "city/hazards/HazardStrike.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "monsters/DinoProfile.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Item_AtomBomb, "Item_AtomBomb") {
    type.field("Mask", &Item_AtomBomb::Mask)
        .field("FallSpeed", &Item_AtomBomb::FallSpeed)
        .field("FallAcceleration", &Item_AtomBomb::FallAcceleration);
}

namespace {
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);
}

// A bomb is reused from the pool, so the flags and callbacks of its last fall must go. Callbacks
// therefore have to be added after the bomb is enabled.
void Item_AtomBomb::onEnable() {
    _isDrop = false;
    _isExplosion = false;
    _holeScale = 0.0f;
    _speed = FallSpeed;
    ExplosionCallback.clear();
}

void Item_AtomBomb::Drop(float scale) {
    _isDrop = true;
    _holeScale = scale;
    _speed = FallSpeed;
    SoundUtils::AtomBombDrop();
}

void Item_AtomBomb::onUpdate() {
    if (!_isDrop || _isExplosion) return;
    engine::Transform& t = transform();
    if (t.position().y > 0.0f) {
        const float dt = engine().time().deltaTime();
        // The speed grows before the move. From height 30 with speed 0 and acceleration 9.8 the
        // fall takes about 2.5 s.
        _speed += FallAcceleration * dt;
        t.translate(glm::vec3(0.0f, -_speed * dt, 0.0f));
    }
    // Tested again after the move, so the bomb explodes in the same frame it crosses the ground.
    if (t.position().y <= 0.0f) {
        _isExplosion = true;
        Explosion();
    }
}

void Item_AtomBomb::Explosion() {
    SoundUtils::AtomBombExplosion();
    const glm::vec3 here = transform().position();
    Tavrik::PoolUtils::Spawn(PoolConstants::AtomExplosion, here, kNoTurn);
    // The last step can carry the bomb below 0, so the crater and the blast's centre use a fixed
    // height. A size of 10 gives a crater scale of 3 and a blast radius of 5.
    const glm::vec3 crater(here.x, CraterHeight, here.z);
    if (engine::Transform* hole = Tavrik::PoolUtils::Spawn(PoolConstants::HoleExplosion, crater, kNoTurn))
        hole->setLocalScale(glm::vec3(CraterScale * _holeScale));
    // Taken out first: a callback may hand this bomb's warning back, which must not touch the list.
    std::vector<std::function<void()>> callbacks = std::move(ExplosionCallback);
    ExplosionCallback.clear();
    for (const auto& fn : callbacks)
        if (fn) fn();

    // Held as Refs because one strike may destroy an object whose collider comes later in the
    // list.
    std::vector<engine::Ref<engine::Collider>> found;
    for (engine::Collider* c :
         scene().system<engine::PhysicsWorld>().overlapSphere(crater, BlastRadius * _holeScale, Mask))
        found.emplace_back(c);
    for (const engine::Ref<engine::Collider>& ref : found) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        HazardStrike::Hit(collider->gameObject(), [](DinoProfile& victim) {
            victim.IsDeathByBomb = true;
            // Tells the player's profile of each monster killed by the blast, the first argument
            // saying whether it was the player's own.
            if (DinoProfile* mine = DinoProfile::Mine())
                mine->OnKillRivalCallback.Invoke(victim.IsMine, true);
        });
    }
    gameObject().destroy();
    if (DinoProfile* mine = DinoProfile::Mine()) mine->FleeBombCallback.Invoke();
}
