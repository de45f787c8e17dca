/*
 * Applies one hazard hit to whatever owns the object that was touched. The owner is looked up
 * through the parents, so a collider on a child part counts for the whole building, vehicle,
 * citizen or monster.
 */
#include "city/hazards/HazardStrike.h"

#include "city/Building.h"
#include "city/EnemyController.h"
#include "city/Vehicle.h"
#include "engine/core/GameObject.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

void HazardStrike::Hit(engine::GameObject& other,
                       const std::function<void(DinoProfile& victim)>& onMonsterDeath) {
    // The health bar goes to the world origin before it hides: nobody is meant to read it.
    if (Building* building = other.getComponentInParent<Building>())
        building->UpdateHealth(Damage, glm::vec3(0.0f));
    else if (Vehicle* vehicle = other.getComponentInParent<Vehicle>())
        vehicle->UpdateHealth(Damage, glm::vec3(0.0f));
    if (EnemyController* citizen = other.getComponentInParent<EnemyController>())
        if (!citizen->IsDeath) citizen->Death();
    if (DinoController* dino = other.getComponentInParent<DinoController>()) {
        // The profile is held by Ref and the callback by copy, because the lambda handed to Death
        // can outlive this call and the caller's function object.
        engine::Ref<DinoProfile> victim = dino->DinoProfile;
        dino->Death([victim, onMonsterDeath] {
            if (DinoProfile* p = victim.get(); p && onMonsterDeath) onMonsterDeath(*p);
        });
    }
}
