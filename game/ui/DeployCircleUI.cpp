/*
 * Plays the send-off before a match: Show raises the circle, hides the listed objects and starts
 * the routine that opens the loading scene. The flag set in Show is not cleared here, so one
 * object deploys once.
 */
#include "ui/DeployCircleUI.h"

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

CHOMP_COMPONENT(DeployCircleUI, "DeployCircleUI") {
    type.field("Panel", &DeployCircleUI::Panel)
        .field("HideList", &DeployCircleUI::HideList)
        .field("RiseTo", &DeployCircleUI::RiseTo)
        .field("RiseTime", &DeployCircleUI::RiseTime)
        .field("Delay", &DeployCircleUI::Delay);
}

void DeployCircleUI::Show() {
    // One send-off: a second tap while it plays must not start another.
    if (_deploying) return;
    _deploying = true;
    if (engine::Transform* panel = Panel.get()) {
        panel->gameObject().setActive(true);
        engine::tween::moveLocalAxis(*panel, 1, RiseTo, RiseTime);
    }
    for (const auto& object : HideList) UiUtils::SetActive(object, false);
    startRoutine("Deploy", deploy());
    SoundUtils::DeployBrontak();
}

engine::Routine DeployCircleUI::deploy() {
    // The wait counts from Show, not from the end of the rise: with RiseTime 1.5 and Delay 2.5 the
    // circle rests for 1 s. A Delay shorter than RiseTime would change the scene in mid-rise.
    co_await engine::WaitSeconds{Delay};
    engine().loadScene(Constants::LoadingScene);
}
