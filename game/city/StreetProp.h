#pragma once
// Street furniture (trees, lamp posts, benches, fountains, flower beds): solid to the monsters until
// one walks into it, then it breaks: debris from "Pool_Breaker", a small yellow "+Score" over it,
// its look and collider gone. It counts for no mission; citizens and vehicles leave it standing.
#include <string>

#include "core/MonoBase.h"

class StreetProp : public Tavrik::MonoBase {
public:
    int Score = 5;
    float RemoveAfter = 1.0f;  // seconds from the break to the object's removal
    bool IsBroken = false;

    void onTriggerBegin(const engine::Contact& contact) override;
    void onCollisionBegin(const engine::Contact& contact) override;

    // Breaks it once; later calls do nothing.
    void Break();

private:
    void hitBy(const engine::Contact& contact);
};
