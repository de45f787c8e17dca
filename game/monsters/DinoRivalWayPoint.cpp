/*
 * Start hides the indicator and records its offset, then a routine waits before SetColor paints
 * the indicator and the marker meshes and shows the indicator. The death callback hides it again,
 * and SetColor reads IsDeath too, so a rival that dies during the wait stays hidden.
 */
#include "monsters/DinoRivalWayPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TargetIndicator.h"
#include "monsters/DinoProfile.h"
#include "play/RivalShape.h"
#include "play/RoomColor.h"

CHOMP_COMPONENT(DinoRivalWayPoint, "DinoRivalWayPoint") {
    type.field("WayPoint", &DinoRivalWayPoint::WayPoint).field("Markers", &DinoRivalWayPoint::Markers);
}

void DinoRivalWayPoint::onStart() {
    _dinoProfile = gameObject().getComponentInParent<DinoProfile>();
    if (engine::ui::TargetIndicator* indicator = WayPoint.get()) {
        indicator->setEnabled(false);
        // onLateUpdate overwrites the indicator's offset each frame, so it needs this untouched
        // base. Scaling the live value instead would compound: 2, 4, 8 at scale 2.
        _offsetAtScaleOne = indicator->offset;
        if (const DinoProfile* profile = _dinoProfile.get())
            indicator->shape = RivalShape(profile->UserInfo.UserId);
    }
    if (DinoProfile* profile = _dinoProfile.get())
        profile->OnDeathCallback.Add([this](bool) { OnDeath(); }, this);
    startRoutine("ColorRoutine", ColorRoutine());
}

void DinoRivalWayPoint::onLateUpdate() {
    if (engine::ui::TargetIndicator* indicator = WayPoint.get())
        indicator->offset = _offsetAtScaleOne * indicator->transform().lossyScale().y;
}

engine::Routine DinoRivalWayPoint::ColorRoutine() {
    co_await engine::WaitSeconds{1.0f};
    SetColor();
}

void DinoRivalWayPoint::OnDeath() {
    if (engine::ui::TargetIndicator* indicator = WayPoint.get()) indicator->setEnabled(false);
}

void DinoRivalWayPoint::SetColor() {
    const DinoProfile* profile = _dinoProfile.get();
    if (!profile) return;
    // Only a match scene has a room.
    const std::optional<glm::vec4> color = RoomColor(profile->UserInfo.UserId);
    // With no colour nothing changes: the indicator stays hidden as onStart left it and the meshes
    // keep their own colours.
    if (!color) return;
    const glm::vec4 c = *color;
    if (engine::ui::TargetIndicator* indicator = WayPoint.get()) {
        indicator->onScreenColor = c;
        indicator->offScreenColor = c;
        indicator->setEnabled(!profile->IsDeath);
    }
    for (const engine::Ref<engine::MeshRenderer>& part : Markers) {
        if (engine::MeshRenderer* r = part.get()) {
            r->color = glm::vec4(c.r, c.g, c.b, r->color.a);  // keep the marker's own transparency
            // Half the room colour: a red of 0.8 emits 0.4.
            r->emission = glm::vec4(c.r, c.g, c.b, 1.0f) * 0.5f;
        }
    }
}
