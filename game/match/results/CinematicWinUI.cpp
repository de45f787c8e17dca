/*
 * Plays a flyover in two chained tweens and opens the win popup when the second one completes.
 * Without a ship, Action opens the popup at once.
 */
#include "match/results/CinematicWinUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(CinematicWinUI, "CinematicWinUI") {
    type.field("SpaceShip", &CinematicWinUI::SpaceShip).field("Curve", &CinematicWinUI::Curve);
    type.method("Action", &CinematicWinUI::Action);
}

namespace {
void openWinPopup() {
    PopupWin::Instance().Show();
}
}  // namespace

void CinematicWinUI::Action() {
    engine::Transform* ship = SpaceShip.get();
    if (!ship) return openWinPopup();
    DinoController* dino = MatchHub::Instance().Player();
    // With no player the flight passes over the world origin.
    const glm::vec3 over = dino ? dino->transform().position() : glm::vec3(0.0f);
    ship->gameObject().setActive(true);
    // For a monster at z 5 the ship starts at -15, reaches 5 after 3 seconds and ends at 15.
    ship->setPosition(over - glm::vec3(0.0f, 0.0f, ApproachDistance));
    // Fixed at the start, so the flight does not follow a monster that moves on.
    const float passZ = over.z;
    fly(*ship, passZ, ApproachTime).onComplete([self = engine::Ref<CinematicWinUI>(this), passZ] {
        if (!self) return;
        engine::Transform* leaving = self->SpaceShip.get();
        if (!leaving) return;
        self->fly(*leaving, passZ + LeaveDistance, LeaveTime).onComplete(openWinPopup);
    });
}

engine::TweenHandle CinematicWinUI::fly(engine::Transform& ship, float toZ, float seconds) const {
    engine::TweenHandle tween = engine::tween::moveAxis(ship, 2, toZ, seconds);
    // An empty curve is not applied, which leaves the tween its default ease.
    if (!Curve.empty()) tween.curve(Curve);
    return tween;
}
