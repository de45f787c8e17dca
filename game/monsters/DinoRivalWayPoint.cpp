#include "monsters/DinoRivalWayPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

CHOMP_COMPONENT(DinoRivalWayPoint, "DinoRivalWayPoint") {
    type.field("WayPoint", &DinoRivalWayPoint::WayPoint);
}

void DinoRivalWayPoint::onStart() {
    _dinoProfile = gameObject().getComponentInParent<DinoProfile>();
    startRoutine("ColorRoutine", ColorRoutine());
}

engine::Routine DinoRivalWayPoint::ColorRoutine() {
    co_await engine::WaitSeconds{1.0f};
    SetColor();
}

void DinoRivalWayPoint::SetColor() {
    const DinoProfile* profile = _dinoProfile.get();
    if (!profile) return;
    // Only a match scene has a room; asking for the singleton elsewhere would make an empty one.
    const RoomManager* room = RoomManager::Find();
    if (!room) return;
    const glm::vec4 c = room->GetColor(profile->UserInfo.UserId);
    for (const engine::Ref<engine::MeshRenderer>& part : WayPoint) {
        if (engine::MeshRenderer* r = part.get()) {
            r->color = glm::vec4(c.r, c.g, c.b, r->color.a);  // keep the marker's own transparency
            r->emission = glm::vec4(c.r, c.g, c.b, 1.0f) * 0.5f;
        }
    }
}
