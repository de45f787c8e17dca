#pragma once
// Street furniture (trees, lamp posts, benches, fountains, flower beds): solid to the monsters until
// one walks into it, then it breaks: debris from "Pool_Breaker", a small yellow "+Score" over it,
// its look and collider gone. The monster that broke it gets Score in its street score, which counts
// for no mission; citizens and vehicles leave it standing.
//
// Content: {"type": "StreetProp", "Score": 2}
#include <string>

#include "core/MonoBase.h"

class DinoProfile;

class StreetProp : public Tavrik::MonoBase {
public:
    int Score = 5;
    float RemoveAfter = 1.0f;  // seconds from the break to the object's removal
    bool IsBroken = false;

    void onTriggerBegin(const engine::Contact& contact) override;
    void onCollisionBegin(const engine::Contact& contact) override;

    // Breaks it once, crediting breaker (if any) with Score; later calls do nothing.
    void Break(DinoProfile* breaker = nullptr);

private:
    void hitBy(const engine::Contact& contact);
};
