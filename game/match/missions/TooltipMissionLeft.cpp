/*
 * Slides a short message in, leaves it up for a moment and hides it again. Show starts a tween,
 * its completion starts HideRoutine, and that routine deactivates the panel. The flag _isAction
 * covers only the slide, and the shared routine name lets a later Show cancel a pending hide.
 */
#include "match/missions/TooltipMissionLeft.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "match/missions/PanelModeUI.h"

CHOMP_COMPONENT(TooltipMissionLeft, "TooltipMissionLeft") {
    type.field("Panel", &TooltipMissionLeft::Panel).field("TxtMessage", &TooltipMissionLeft::TxtMessage);
}

namespace {
constexpr const char* kHideRoutine = "HideRoutine";
}

std::string TooltipMissionLeft::Message(GameEnum::GameType type, int value) {
    std::string text = std::to_string(value);
    switch (type) {
        case GameEnum::GameType::KillCitizen:
            return engine::Strings::text("left.citizens", {{"n", value}});
        case GameEnum::GameType::KillRival:
            return engine::Strings::text("left.rivals", {{"n", value}});
        case GameEnum::GameType::DestroyBuilding:
            return engine::Strings::text("left.buildings", {{"n", value}});
        case GameEnum::GameType::FleeBomb:
            return engine::Strings::text("left.rockets", {{"n", value}});
        // The remaining types, level-up among them, get the bare number.
        default:
            return text;
    }
}

void TooltipMissionLeft::Show(int value) {
    // A call during the slide is dropped, not queued.
    if (_isAction) return;
    engine::GameObject* panel = Panel.get();
    // Tested before the flag is set, because only the tween's completion clears it: without a
    // panel it would stay set and block later calls.
    if (!panel) return;
    _isAction = true;
    // A hide still pending from the last tooltip would cut this one off in the middle of its slide.
    stopRoutine(kHideRoutine);
    panel->setActive(true);
    engine::Transform& at = panel->transform();
    const glm::vec3 p = at.localPosition();
    // Starts from the left again even if the panel is still standing at ShowX; its height is kept.
    at.setLocalPosition(glm::vec3(StartX, p.y, 0.0f));
    if (engine::ui::Text* label = TxtMessage.get())
        label->setText(Message(PanelModeUI::Instance().MissionType(), value));
    // Axis 0 is x. The callback holds a Ref and tests it, since the tooltip may be gone when the
    // slide ends.
    engine::tween::moveLocalAxis(at, 0, ShowX, SlideTime)
        .onComplete([self = engine::Ref<TooltipMissionLeft>(this)] {
            if (!self) return;
            self->_isAction = false;
            self->stopRoutine(kHideRoutine);
            self->startRoutine(kHideRoutine, self->HideRoutine());
        });
}

engine::Routine TooltipMissionLeft::HideRoutine() {
    co_await engine::WaitSeconds{HideDelay};
    // Fetched again after the wait, as the panel may have gone in the meantime.
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}
