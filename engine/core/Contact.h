#pragma once
// What a contact hook receives: the other side of a trigger or collision contact.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

struct Contact {
    Ref<GameObject> other;         // the object on the other side
    Ref<Component> otherCollider;  // its collider component
    glm::vec3 point{0.0f};         // a contact point in world space (collisions only)
    glm::vec3 normal{0.0f};        // pointing from the other object towards this one
    float impulse = 0.0f;
};

}  // namespace engine
