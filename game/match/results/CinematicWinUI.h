#pragma once
// A spaceship flies over the player's monster along z, then the win popup opens. Nothing in the
// match calls it on its own; a win presentation may call Action instead of opening the popup.
//
// Content: {"type": "CinematicWinUI", "SpaceShip": "@SpaceShip", "Curve": [[0, 0], [1, 1]]}
#include "core/SingletonGame.h"
#include "engine/core/Curve.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

class CinematicWinUI : public Tavrik::SingletonGame<CinematicWinUI> {
public:
    // The ship starts this far behind the monster and passes over it in ApproachTime seconds, then
    // flies on by LeaveDistance in LeaveTime.
    static constexpr float ApproachDistance = 20.0f;
    static constexpr float ApproachTime = 3.0f;
    static constexpr float LeaveDistance = 10.0f;
    static constexpr float LeaveTime = 1.5f;

    engine::Ref<engine::Transform> SpaceShip;
    // The ease of both flights; empty eases out.
    engine::Curve Curve;

    void Action();

private:
    engine::TweenHandle fly(engine::Transform& ship, float toZ, float seconds) const;
};
