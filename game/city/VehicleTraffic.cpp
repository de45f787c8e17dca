/*
 * Drives a share of the vehicles along their heading and swings them round when the way is
 * blocked. Each frame a car is either in a U-turn, which runs to its end undisturbed, or driving
 * straight. While driving it first checks for the player's monster, then looks ahead with a ray,
 * and moves if neither started a turn. startTurn records the geometry that onUpdate follows over
 * the next frames.
 */
#include "city/VehicleTraffic.h"

#include <algorithm>
#include <cmath>

#include "city/Vehicle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "play/MonsterView.h"

CHOMP_COMPONENT(VehicleTraffic, "VehicleTraffic") {
    type.field("DriveShare", &VehicleTraffic::DriveShare)
        .field("Speed", &VehicleTraffic::Speed)
        .field("FleeSpeed", &VehicleTraffic::FleeSpeed)
        .field("FleeDistance", &VehicleTraffic::FleeDistance)
        .field("LookAhead", &VehicleTraffic::LookAhead)
        .field("LaneShift", &VehicleTraffic::LaneShift)
        .field("TurnTime", &VehicleTraffic::TurnTime)
        .field("Obstacles", &VehicleTraffic::Obstacles);
}

namespace {
// Heading in degrees about Y: +Z gives 0 and +X gives 90, matching the sine and cosine that
// rebuild the direction in onUpdate.
float yawOf(const glm::vec3& dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}

// Unit direction on the ground plane. A vector that is almost vertical or zero gives +Z, which
// avoids dividing by zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float n = glm::length(v);
    return n > 1e-4f ? v / n : glm::vec3(0.0f, 0.0f, 1.0f);
}
}  // namespace

void VehicleTraffic::onStart() {
    _vehicle = gameObject().getComponent<Vehicle>();
    _driving = _vehicle && engine::Engine::current().random().chance(DriveShare);
    // Spread over the look's period by where the car stands, so the looks of a street are not all
    // in one frame.
    const glm::vec3 p = transform().position();
    // At x 10, z 20 the sum is 3.7 + 12.2 = 15.9, whose fraction 0.9 makes the first look come
    // after 0.09 s.
    _lookIn = kLookEvery * (std::fmod(std::abs(p.x * 0.37f + p.z * 0.61f), 1.0f));
}

// Begins a U-turn from the present spot. Setting _turn to 0 is what switches onUpdate to the
// turning branch. For a car heading +Z the end point lies LaneShift towards -X.
void VehicleTraffic::startTurn() {
    const glm::vec3 forward = flat(transform().forward());
    const glm::vec3 left(-forward.z, 0.0f, forward.x);
    _turn = 0.0f;
    _turnFrom = transform().position();
    _turnTo = _turnFrom + left * LaneShift;
    _yawFrom = yawOf(forward);
}

void VehicleTraffic::onUpdate() {
    const Vehicle* vehicle = _vehicle.get();
    // A destroyed vehicle belongs to the physics, and moving it here would fight the impulses of
    // DestroyVehicle.
    if (!_driving || !vehicle || vehicle->IsDeath) return;
    const float dt = engine::Engine::current().time().deltaTime();
    if (dt <= 0.0f) return;
    engine::Transform& t = transform();

    if (_turn >= 0.0f) {
        // A U-turn: half a circle into the other lane.
        _turn = std::min(1.0f, _turn + dt / std::max(0.05f, TurnTime));
        const float a = _turn * 3.14159265f;
        const glm::vec3 forward =
            flat(glm::vec3(std::sin(glm::radians(_yawFrom)), 0.0f, std::cos(glm::radians(_yawFrom))));
        const glm::vec3 centre = (_turnFrom + _turnTo) * 0.5f;
        const glm::vec3 out = _turnFrom - centre;
        // With LaneShift 7 the centre is 3.5 to the side. Halfway the cosine is 0 and the sine 1,
        // so the car is 3.5 ahead of the centre. At the end it is 7 to the side, facing back.
        t.setPosition(centre + out * std::cos(a) + forward * (std::sin(a) * LaneShift * 0.5f));
        t.setEulerAngles(glm::vec3(0.0f, _yawFrom - 180.0f * _turn, 0.0f));
        if (_turn >= 1.0f) {
            _turn = -1.0f;
            _lookIn = 0.0f;  // a look down the new lane at once
        }
        return;
    }

    const glm::vec3 forward = flat(t.forward());
    float speed = Speed;
    if (const std::optional<MonsterView::Place> monster = MonsterView::LivingPlayer()) {
        const glm::vec3 to = monster->position - t.position();
        // A monster smaller than scale 1 does not shorten the distance. With FleeDistance 12,
        // scale 3 gives 36.
        const float near = FleeDistance * std::max(1.0f, monster->scale);
        if (glm::length(glm::vec2(to.x, to.z)) < near) {
            speed = FleeSpeed;
            // Above 0.3 the monster is within about 72 degrees of the heading, so the car turns
            // back. Otherwise it just races on.
            if (glm::dot(flat(to), forward) > 0.3f) {
                startTurn();
                return;
            }
        }
    }
    // The look ahead runs at 10 Hz, reaching as much further as the car drives until the next one.
    _lookIn -= dt;
    if (_lookIn <= 0.0f) {
        // Adding the period instead of resetting it keeps the average rate steady when frames do
        // not fit it exactly.
        _lookIn += kLookEvery;
        const glm::vec3 eye = t.position() + glm::vec3(0.0f, 0.8f, 0.0f);
        if (scene().system<engine::PhysicsWorld>().raycast(eye, forward, LookAhead + speed * kLookEvery,
                                                           Obstacles, engine::QueryTriggers::Ignore)) {
            startTurn();
            return;
        }
    }
    t.setPosition(t.position() + forward * speed * dt);
}
