/*
 * Shows and hides the menu's button bar, and lends its slide to the upgrade panel through the
 * static SlideIn. Each caller passes its own tween handle, so the two slides run independently.
 */
#include "frontend/PanelButtonUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(PanelButtonUI, "PanelButtonUI") {
    type.field("Panel", &PanelButtonUI::Panel)
        .field("Curve", &PanelButtonUI::Curve)
        .field("HiddenY", &PanelButtonUI::HiddenY)
        .field("ShownY", &PanelButtonUI::ShownY)
        .field("SlideTime", &PanelButtonUI::SlideTime);
    type.method("Show", &PanelButtonUI::Show).method("Hide", &PanelButtonUI::Hide);
}

void PanelButtonUI::SlideIn(engine::GameObject& panel, const engine::Curve& curve, float hiddenY,
                            float shownY, float time, engine::TweenHandle& running) {
    // Two live tweens would both move the same panel, so the old one goes first.
    if (running.active()) running.kill();
    panel.setActive(true);
    engine::Transform& t = panel.transform();
    // Each slide starts from the hidden height, even if the last was cut short; x and z become 0.
    t.setLocalPosition(glm::vec3(0.0f, hiddenY, 0.0f));
    running = engine::tween::moveLocalAxis(t, 1, shownY, time);
    running.unscaled();
    if (!curve.empty()) running.curve(curve);
}

void PanelButtonUI::Show() {
    if (engine::GameObject* panel = Panel.get()) SlideIn(*panel, Curve, HiddenY, ShownY, SlideTime, _slide);
}

void PanelButtonUI::Hide() {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}
