#pragma once
// Base behaviour of almost every component of the game. It remembers where the object stood when it
// was created, so pooled and animated objects can be put back exactly. The contact hooks are the
// engine's own (onTriggerBegin/End, onCollisionBegin/End); the engine has no 2D physics, so there are
// no 2D contact hooks.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Tavrik {

class MonoBase : public engine::Component {
public:
    // The object's transform, cached when the object is created.
    engine::Transform* trans = nullptr;
    // Taken once at creation and never refreshed: a pooled object keeps those of its first creation.
    glm::vec3 BeginPosition{0.0f};       // world
    glm::vec3 BeginLocalPosition{0.0f};  // parent space
    glm::vec3 BeginScale{0.0f};          // local

    // Subclasses that override this call MonoBase::onCreate() first.
    void onCreate() override;

    // Shows or hides the whole object that carries this behaviour.
    void SetActive(bool status);
    void ResetPositionToBegin();
    void ResetLocalPositionToBegin();
    void ResetScale();
};

}  // namespace Tavrik
