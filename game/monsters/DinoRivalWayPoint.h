#pragma once
// A rival's markers in the rival's room colour: WayPoint, the target indicator that shows a shape
// over the rival on screen and an arrow at the screen edge toward it off screen, and Markers, the
// ring at its feet and the pointer over its head. Each rival gets its own indicator shape (by user
// id) so the markers read without colour. The colour comes 1 s after the rival first becomes active
// (the room is built by then); the indicator waits hidden until then, and goes when the rival dies.
// The indicator's offset is given for a monster of scale 1 (just over its head label) and grows
// with the monster, so the shape never covers the label or sinks into a grown body.
//
// Content: {"type": "DinoRivalWayPoint", "Markers": ["@WayPoint/Ring", "@WayPoint/Pointer"],
//           "WayPoint": "@WayPoint"}
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
}
namespace engine::ui {
class TargetIndicator;
}
class DinoProfile;

class DinoRivalWayPoint : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::TargetIndicator> WayPoint;
    std::vector<engine::Ref<engine::MeshRenderer>> Markers;

    void onStart() override;
    void onLateUpdate() override;
    void SetColor();

private:
    engine::Routine ColorRoutine();
    void OnDeath();
    engine::Ref<DinoProfile> _dinoProfile;
    glm::vec3 _offsetAtScaleOne{0.0f};
};
