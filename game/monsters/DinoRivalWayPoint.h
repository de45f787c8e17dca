#pragma once
// Colours a rival's marker in the rival's room colour, 1 s after the rival first becomes active
// (the room is built by then). The marker is made of the MeshRenderers listed in WayPoint: a ring
// at the rival's feet and a pointer over its head, readable from the game camera. An off-screen
// edge arrow waits for the engine's target indicator.
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}
class DinoProfile;

class DinoRivalWayPoint : public Tavrik::MonoBase {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> WayPoint;

    void onStart() override;
    void SetColor();

private:
    engine::Routine ColorRoutine();
    engine::Ref<DinoProfile> _dinoProfile;
};
