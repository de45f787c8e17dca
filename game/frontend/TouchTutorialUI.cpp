/*
 * Shows the touch hint when the match starts, hides it on the first input and, for a new campaign
 * player, follows with one note. onUpdate drives this in steps: while the panel is visible it
 * waits for input, then watchRelease waits for steering to begin and to stop. _explainRunOn and
 * _steering carry the progress between frames.
 */
#include "frontend/TouchTutorialUI.h"

#include <glm/glm.hpp>

#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Strings.h"
#include "ui/TooltipMessageUI.h"

CHOMP_COMPONENT(TouchTutorialUI, "TouchTutorialUI") {
    type.field("Panel", &TouchTutorialUI::Panel)
        .field("RunOnKey", &TouchTutorialUI::RunOnKey)
        .field("RunOnTime", &TouchTutorialUI::RunOnTime);
    type.method("OnClick", &TouchTutorialUI::OnClick);
}

namespace {
constexpr float kSteering = 0.1f;  // the joystick's deflection that turns the monster
}

void TouchTutorialUI::onStart() {
    UiUtils::SetActive(Panel, true);
}

bool TouchTutorialUI::IsShown() const {
    return Panel && Panel->activeSelf();
}

void TouchTutorialUI::onUpdate() {
    if (IsShown()) {
        if (anyInput()) OnClick();
        return;
    }
    if (_explainRunOn) watchRelease();
}

void TouchTutorialUI::OnClick() {
    // Also keeps a later call from arming the note again once the hint is closed.
    if (!IsShown()) return;
    UiUtils::SetActive(Panel, false);
    _explainRunOn = firstMatches();
}

bool TouchTutorialUI::firstMatches() {
    return GameSave::GameMode == GameEnum::GameMode::Campaign && GameModels::GetGameData().MaxLevel <= 1;
}

bool TouchTutorialUI::anyInput() {
    const engine::Input& in = engine::Input::get();
    // A slight deflection does not count: (0.06, 0.06) has a length of about 0.085, below 0.1.
    if (in.anyKeyDown() || glm::length(in.joystick().direction()) >= kSteering) return true;
    for (const engine::PointerEvent& e : in.pointerEvents())
        if (e.phase == engine::PointerPhase::Down && !e.overUi) return true;
    if (const engine::Gamepad* pad = in.gamepad())
        for (int b = 0; b <= static_cast<int>(engine::GamepadButton::DpadRight); ++b)
            if (pad->buttonDown(static_cast<engine::GamepadButton>(b))) return true;
    return false;
}

// The note comes when the player first stops steering: that is when the monster runs on unasked.
void TouchTutorialUI::watchRelease() {
    const bool steering = glm::length(engine::Input::get().joystick().direction()) >= kSteering;
    if (steering) {
        _steering = true;
        return;
    }
    // There is no release to explain until steering has been seen.
    if (!_steering) return;
    // Cleared so that onUpdate stops calling this and the note comes once.
    _explainRunOn = false;
    TooltipMessageUI::Instance().Show(engine::Strings::text(RunOnKey), RunOnTime);
}
