#pragma once
// A building of the city: a health pool, a health bar, a shake on every blow it survives, and at
// zero health it is thrown up by the physics, explodes and is removed 2 s later. Landmarks carry
// their kind in Type, which missions and quests count.
//
// Content: {"type": "Building", "Type": "None", "MaxHealth": 80, "HealthBar": "@HealthBar"}
#include <glm/glm.hpp>

#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class BoxCollider;
}  // namespace engine
class BuildingHealthBar;

class Building : public Tavrik::MonoBase {
public:
    static constexpr float RemoveDelay = 2.0f;

    GameEnum::BuildingType Type = GameEnum::BuildingType::None;
    int MaxHealth = 100;
    engine::Ref<BuildingHealthBar> HealthBar;
    bool IsDeath = false;

    void onCreate() override;

    // Deals power damage and shows the bar at pos; read IsDeath afterwards.
    void UpdateHealth(float power, glm::vec3 pos);
    // Reached through the bar's DestroyCallback only.
    void DestroyBuilding();

private:
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<engine::BoxCollider> _collider;
};
