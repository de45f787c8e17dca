/*
 * Shows a panel whose bar fills over a given time, then hides the panel. The three public calls
 * differ only in the timer, panel and bar they hand to show(), which resets the timer and starts
 * countdown() under that timer's routine name.
 */
#include "monsters/PanelItemUI.h"

#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(PanelItemUI, "PanelItemUI") {
    type.field("PanelSpeed", &PanelItemUI::PanelSpeed)
        .field("PanelPower", &PanelItemUI::PanelPower)
        .field("PanelImmortal", &PanelItemUI::PanelImmortal)
        .field("SpeedBar", &PanelItemUI::SpeedBar)
        .field("PowerBar", &PanelItemUI::PowerBar)
        .field("ImmortalBar", &PanelItemUI::ImmortalBar);
}

namespace {
void setFill(const engine::Ref<engine::Transform>& bar, float part) {
    if (engine::Transform* t = bar.get()) t->setLocalScale(glm::vec3(part, 1.0f, 1.0f));
}
}  // namespace

void PanelItemUI::ShowSpeedBar(float time) {
    show(_speed, PanelSpeed, SpeedBar, time);
}

void PanelItemUI::ShowPowerBar(float time) {
    show(_power, PanelPower, PowerBar, time);
}

void PanelItemUI::ShowImmortalBar(float time) {
    show(_immortal, PanelImmortal, ImmortalBar, time);
}

void PanelItemUI::show(Timer& timer, const engine::Ref<engine::GameObject>& panel,
                       const engine::Ref<engine::Transform>& bar, float time) {
    if (engine::GameObject* p = panel.get()) p->setActive(true);
    timer.run = 0.0f;
    timer.total = time;
    setFill(bar, 0.0f);
    // The old countdown shares this timer. Left running beside the new one, it would add its own
    // 0.1 per step and fill the bar twice as fast.
    stopRoutine(timer.routine);
    startRoutine(timer.routine, countdown(timer, panel, bar));
}

engine::Routine PanelItemUI::countdown(Timer& timer, engine::Ref<engine::GameObject> panel,
                                       engine::Ref<engine::Transform> bar) {
    while (true) {
        co_await engine::WaitSeconds{0.1f};
        timer.run += 0.1f;
        // A length of 0 or less is over at the first step.
        const float part = timer.total > 0.0f ? timer.run / timer.total : 1.0f;
        setFill(bar, part);
        // The panel closes on the first step at or past the end: a length of 0.25 gives parts 0.4,
        // 0.8 and 1.2, so it closes on the third step.
        if (part >= 1.0f) {
            if (engine::GameObject* p = panel.get()) p->setActive(false);
            co_return;
        }
    }
}
