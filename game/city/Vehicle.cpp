/*
 * Ties a vehicle to its health bar and turns it into a flying wreck when the bar runs its destroy
 * callback. Damage enters through UpdateHealth and is passed to the bar, which keeps the health.
 * The bar calls back into DestroyVehicle, and IsDeath then blocks further damage and a second
 * destruction.
 */
#include "city/Vehicle.h"

#include "city/VehicleHealthBar.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Vehicle, "Vehicle") {
    type.field("MaxHealth", &Vehicle::MaxHealth).field("HealthBar", &Vehicle::HealthBar);
}

void Vehicle::onCreate() {
    MonoBase::onCreate();
    _rigid = gameObject().getComponent<engine::Rigidbody>();
    _collider = gameObject().getComponent<engine::BoxCollider>();
    VehicleHealthBar* bar = HealthBar.get();
    if (!bar) {
        engine::logError("Vehicle '", gameObject().name(), "' has no health bar");
        return;
    }
    bar->Hide();
    bar->Init(MaxHealth);
    // The callback is stored in the bar, so it holds a Ref and checks it instead of keeping a raw
    // this that could outlive the vehicle.
    engine::Ref<Vehicle> self(this);
    bar->DestroyCallback.push_back([self] {
        if (Vehicle* v = self.get()) v->DestroyVehicle();
    });
}

void Vehicle::UpdateHealth(float power, glm::vec3 pos) {
    if (IsDeath) return;
    VehicleHealthBar* bar = HealthBar.get();
    if (!bar) return;
    bar->Show();
    bar->UpdateHealthBar(power);
    // The damage just dealt may have run DestroyVehicle through the callback, which sets IsDeath
    // and hides the bar. This second test leaves the bar alone in that case.
    if (IsDeath) return;
    bar->transform().setPosition(pos);
}

void Vehicle::DestroyVehicle() {
    if (IsDeath) return;
    engine::Rigidbody* body = _rigid.get();
    // A vehicle template without its kinematic body still flies: it gets one now.
    if (!body) {
        body = &gameObject().addComponent<engine::Rigidbody>();
        _rigid = body;
    }
    // A kinematic body does not react to impulses, so this has to come before the two calls that
    // throw the vehicle up and spin it.
    body->setKinematic(false);
    IsDeath = true;
    if (engine::BoxCollider* collider = _collider.get()) collider->setEnabled(false);
    body->addImpulse({0.0f, 15.0f, 0.0f});
    body->addTorqueImpulse({0.0f, 0.0f, 5000.0f});
    engine::Transform& t = transform();
    Tavrik::PoolUtils::Spawn(PoolConstants::VehicleExplosion, t.position(), glm::quat(1, 0, 0, 0));
    if (VehicleHealthBar* bar = HealthBar.get()) bar->DestroyVehicle();
    scene().destroy(gameObject(), RemoveDelay);
}
