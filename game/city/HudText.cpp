#include "city/HudText.h"

#include <algorithm>

#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "play/MonsterView.h"

CHOMP_COMPONENT(HudText, "HudText") {
    type.field("TxtValue", &HudText::TxtValue).field("ViewDistance", &HudText::ViewDistance);
}

void HudText::onEnable() {
    findCamera();
}

// The game camera: the camera controller's when the scene has one, else the main camera.
void HudText::findCamera() {
    _cam = MonsterView::GameCamera();
}

void HudText::onDisable() {
    // A label handed back early must not be moved or faded by its old tweens once reused.
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(transform().id());
    if (engine::ui::Text* text = TxtValue.get()) tweens.killTarget(text->id());
}

void HudText::onLateUpdate() {
    // A camera made after the label was spawned (the main camera is a cheap lookup).
    if (!_cam)
        if (engine::Camera* main = engine::Camera::main(scene())) _cam = &main->transform();
    if (engine::Transform* cam = _cam.get()) {
        engine::Transform& t = transform();
        t.lookAt(t.position() + cam->forward(), cam->up());
        const float distance = glm::distance(cam->position(), t.position());
        const float grow = ViewDistance > 0.0f ? std::max(1.0f, distance / ViewDistance) : 1.0f;
        t.setLocalScale(glm::vec3(grow));
    }
}

void HudText::SetText(glm::vec3 pos, const std::string& text, glm::vec4 color) {
    SetText(pos, text, color, 1.0f, 2.0f);
}

void HudText::SetText(glm::vec3 pos, const std::string& text, glm::vec4 color, float size, float timeFade) {
    engine::Transform& t = transform();
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(t.id());
    t.setPosition(pos);
    engine::ui::Text* label = TxtValue.get();
    if (label) {
        tweens.killTarget(label->id());
        label->setText(text);
        label->color = color;
        label->transform().setLocalScale(glm::vec3(size));
    }
    engine::tween::moveAxis(t, 1, pos.y + Rise, timeFade);
    engine::Ref<engine::Transform> self(&t);
    auto backToPool = [self] {
        if (engine::Transform* s = self.get()) Tavrik::PoolUtils::Despawn(s);
    };
    if (label) {
        engine::tween::fade(*label, 0.0f, timeFade).delay(FadeDelay).onComplete(backToPool);
    } else {
        // A label without text still goes back to its pool on time.
        engine::tween::delayedCall(FadeDelay + timeFade, backToPool);
    }
}
