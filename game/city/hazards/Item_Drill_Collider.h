#pragma once
// The deadly trigger on a drill's body. It harms only while the drill is out of the ground, which
// comes after its warning: a sunk drill touches nothing even when a low-reaching trigger of a monster
// standing over it does. Whatever it touches then is destroyed or killed; a monster dies when the
// drill reaches its body (its box collider), not only its wider reach. A monster it kills has no
// killer; IsDeathByDrill marks the cause.
//
// Content (on the drill body, with a trigger capsule and a kinematic rigid body):
//   {"type": "Item_Drill_Collider"}
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}
class DinoController;

class Item_Drill_Collider : public Tavrik::MonoBase {
public:
    void onTriggerBegin(const engine::Contact& contact) override;
    void onTriggerEnd(const engine::Contact& contact) override;
    // What it touched before it came out (or while a monster's body was still clear) is struck as
    // soon as the drill and the body meet.
    void onUpdate() override;

    // The top of the body is above the ground.
    bool IsOut() const;
    // The radius of the trigger capsule in world units.
    float Radius() const;

private:
    bool reachesBody(const DinoController& dino) const;

    // The colliders touching the trigger now.
    std::vector<engine::Ref<engine::Component>> _touching;
};
