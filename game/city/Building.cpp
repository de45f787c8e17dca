#include "city/Building.h"

#include "city/BuildingHealthBar.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Building, "Building") {
    type.field("Type", &Building::Type)
        .field("MaxHealth", &Building::MaxHealth)
        .field("HealthBar", &Building::HealthBar);
}

void Building::onCreate() {
    MonoBase::onCreate();
    _rigid = gameObject().getComponent<engine::Rigidbody>();
    _collider = gameObject().getComponent<engine::BoxCollider>();
    BuildingHealthBar* bar = HealthBar.get();
    if (!bar) {
        engine::logError("Building '", gameObject().name(), "' has no health bar");
        return;
    }
    bar->Hide();
    bar->Init(MaxHealth);
    engine::Ref<Building> self(this);
    bar->DestroyCallback.push_back([self] {
        if (Building* b = self.get()) b->DestroyBuilding();
    });
}

void Building::UpdateHealth(float power, glm::vec3 pos) {
    // A building already falling takes no more blows (a bomb and a bite in the same frame count once).
    if (IsDeath) return;
    BuildingHealthBar* bar = HealthBar.get();
    if (!bar) return;
    bar->Show();
    bar->UpdateHealthBar(power);
    if (IsDeath) return;  // the lethal blow hid the bar for good and does not shake
    bar->transform().setPosition(pos);
    // Settle the previous shake first, so overlapping shakes do not leave the building tilted.
    engine::Transform& t = transform();
    engine().tweens().killTarget(t.id(), true);
    engine::tween::shakeRotation(t, 0.5f, glm::vec3(1.0f), 90);
}

void Building::DestroyBuilding() {
    if (IsDeath) return;
    IsDeath = true;
    engine::Transform& t = transform();
    engine().tweens().killTarget(t.id(), true);
    if (engine::BoxCollider* collider = _collider.get()) collider->setEnabled(false);
    engine::Rigidbody& body = gameObject().addComponent<engine::Rigidbody>();
    _rigid = &body;
    body.addImpulse({0.0f, 30.0f, 0.0f});
    body.addTorqueImpulse({0.0f, 0.0f, 5000.0f});
    Tavrik::PoolUtils::Spawn(PoolConstants::BuildingExplosion, t.position(), glm::quat(1, 0, 0, 0));
    if (BuildingHealthBar* bar = HealthBar.get()) bar->DestroyBuilding();
    scene().destroy(gameObject(), RemoveDelay);
}
