#pragma once
// City traffic: a share of the vehicles (DriveShare, drawn from the match's seeded random) drive the
// road they were parked on, in their lane. Something ahead (a building, a parked car, the city's
// edge) or the player's monster coming at them turns them round into the other lane; a monster
// near them makes them race. A destroyed vehicle stops for good.
//
// Content: {"type": "VehicleTraffic", "DriveShare": 0.5, "Speed": 5.5, "FleeSpeed": 12,
//           "Obstacles": ["Default", "Building", ...]}
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

class Vehicle;

class VehicleTraffic : public Tavrik::MonoBase {
public:
    float DriveShare = 0.5f;
    float Speed = 5.0f;          // units per second
    float FleeSpeed = 11.0f;     // with a monster near
    float FleeDistance = 12.0f;  // times the monster's size
    float LookAhead = 4.0f;      // how far ahead an obstacle turns it round
    float LaneShift = 7.0f;      // to the other lane of the road, on a U-turn
    float TurnTime = 0.8f;       // seconds of a U-turn
    engine::LayerMask Obstacles = engine::LayerMask::nothing();

    void onStart() override;
    void onUpdate() override;
    bool IsDriving() const { return _driving; }

private:
    void startTurn();

    engine::Ref<Vehicle> _vehicle;
    bool _driving = false;
    float _turn = -1.0f;  // 0..1 while turning, else < 0
    glm::vec3 _turnFrom{0.0f}, _turnTo{0.0f};
    float _yawFrom = 0.0f;
    static constexpr float kLookEvery = 0.1f;  // seconds between looks ahead
    float _lookIn = 0.0f;                      // until the next one
};
