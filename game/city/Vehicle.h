#pragma once
// A parked or moving vehicle: the twin of Building without a landmark type and without the shake.
// Its kinematic rigid body is let go at destruction.
//
// Content: {"type": "Vehicle", "MaxHealth": 20, "HealthBar": "@HealthBar"}
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class BoxCollider;
}  // namespace engine
class VehicleHealthBar;

class Vehicle : public Tavrik::MonoBase {
public:
    static constexpr float RemoveDelay = 2.0f;

    int MaxHealth = 50;
    engine::Ref<VehicleHealthBar> HealthBar;
    bool IsDeath = false;

    void onCreate() override;

    // Deals power damage and shows the bar at pos; read IsDeath afterwards.
    void UpdateHealth(float power, glm::vec3 pos);
    // Reached through the bar's DestroyCallback only.
    void DestroyVehicle();

private:
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<engine::BoxCollider> _collider;
};
