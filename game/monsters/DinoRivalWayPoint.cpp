#include "monsters/DinoRivalWayPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TargetIndicator.h"
#include "monsters/DinoProfile.h"
#include "play/RoomColor.h"

CHOMP_COMPONENT(DinoRivalWayPoint, "DinoRivalWayPoint") {
    type.field("WayPoint", &DinoRivalWayPoint::WayPoint).field("Markers", &DinoRivalWayPoint::Markers);
}

namespace {
// One shape per rival of a full room of ten, in room order.
constexpr engine::ui::IndicatorShape kShapes[] = {
    engine::ui::IndicatorShape::Triangle, engine::ui::IndicatorShape::Square,
    engine::ui::IndicatorShape::Star,     engine::ui::IndicatorShape::Diamond,
    engine::ui::IndicatorShape::Circle,   engine::ui::IndicatorShape::Cross,
    engine::ui::IndicatorShape::Pentagon, engine::ui::IndicatorShape::Hexagon,
    engine::ui::IndicatorShape::Ring};
}  // namespace

void DinoRivalWayPoint::onStart() {
    _dinoProfile = gameObject().getComponentInParent<DinoProfile>();
    if (engine::ui::TargetIndicator* indicator = WayPoint.get()) {
        indicator->setEnabled(false);
        _offsetAtScaleOne = indicator->offset;
        if (const DinoProfile* profile = _dinoProfile.get()) {
            const int n = static_cast<int>(std::size(kShapes));
            const int index = ((profile->UserInfo.UserId - 1) % n + n) % n;
            indicator->shape = kShapes[index];
        }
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
            r->emission = glm::vec4(c.r, c.g, c.b, 1.0f) * 0.5f;
        }
    }
}
