/*
 * Steers a monster without player input. On a fixed interval think picks one goal by priority and
 * writes a flat heading to _direction, whose x is world x and whose y is world z. Between thoughts
 * onUpdate watches for lack of headway and may replace the heading with a short detour, then hands
 * the result to DinoPlayerMovement. The mission popup is also closed from here, on a clock of its
 * own.
 */
#include "monsters/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "city/Building.h"
#include "city/LevelSpawnEnemy.h"
#include "city/hazards/Item_AtomBomb.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "city/hazards/Item_Drill.h"
#include "city/hazards/PlaneController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "match/LevelManager.h"
#include "match/PopupMission.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoPlayerMovement.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(AutoPlayer, "AutoPlayer") {
    type.field("SmashBuildings", &AutoPlayer::SmashBuildings)
        .field("DangerRadius", &AutoPlayer::DangerRadius)
        .field("HuntRadius", &AutoPlayer::HuntRadius)
        .field("ThinkInterval", &AutoPlayer::ThinkInterval);
}

namespace {
// Height is left out, so a tall monster or a flying plane is measured by its place on the ground.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void AutoPlayer::onStart() {
    _profile = gameObject().getComponent<DinoProfile>();
    _movement = gameObject().getComponent<DinoPlayerMovement>();
    if (const LevelManager* level = scene().findObjectOfType<LevelManager>()) {
        // The mission only switches smashing on; a value of true set in the content stays on for
        // other missions.
        if (level->GameType() == GameEnum::GameType::DestroyBuilding) SmashBuildings = true;
        // A rival-killing mission: any weaker rival in the city is worth the walk.
        if (level->GameType() == GameEnum::GameType::KillRival)
            HuntRadius = std::max(HuntRadius, RivalMissionHuntRadius);
    }
    // The first headway check needs a real starting point to compare with.
    _checkFrom = transform().position();
    _wanderAngle = engine::Engine::current().random().range(0.0f, 360.0f);
    think();
}

void AutoPlayer::onUpdate() {
    // Runs before the zero-delta return, so the popup can still be closed while game time stands
    // still.
    readMissionPopup();
    const float dt = engine::Engine::current().time().deltaTime();
    if (dt <= 0.0f) return;

    // Headway: a monster pinned against a wall or a building it cannot break takes a detour.
    _untilCheck -= dt;
    // About once a second the position is compared with the last checkpoint; less than 0.5 units
    // of movement counts as stuck, unless the monster is stopped, smashing or already on a detour.
    if (_untilCheck <= 0.0f) {
        const glm::vec3 here = transform().position();
        const DinoPlayerMovement* movement = _movement.get();
        const bool free = movement && !movement->IsStopped();
        // Bumping into the building it is smashing is the plan, not a dead end.
        const bool smashing = _goal == Goal::Building && _goalDistance < 12.0f;
        if (free && !smashing && _detourLeft <= 0.0f && flatDistance(here, _checkFrom) < 0.5f) {
            // A turn of 100 to 260 degrees points backward, up to 80 degrees to either side of
            // straight back. Heading (0, 1) is angle 0, so a turn of 180 gives (0, -1).
            const float turn = engine::Engine::current().random().range(100.0f, 260.0f);
            const float a = std::atan2(_direction.x, _direction.y) + glm::radians(turn);
            _detour = glm::vec2(std::sin(a), std::cos(a));
            // Shorter than the one-second check interval, so a detour normally ends before the
            // next check.
            _detourLeft = 0.8f;
        }
        _checkFrom = here;
        _untilCheck = 1.0f;
    }

    _untilThink -= dt;
    if (_untilThink <= 0.0f) {
        think();
        _untilThink = ThinkInterval;
    }
    // Applied after think so that a new goal cannot cancel the detour. Once it runs out, its
    // heading stays in use until the next think.
    if (_detourLeft > 0.0f) {
        _detourLeft -= dt;
        _goal = Goal::Detour;
        _direction = _detour;
    }
    if (DinoPlayerMovement* movement = _movement.get()) movement->SetSteeringOverride(_direction);
}

glm::vec3 AutoPlayer::jawPosition() const {
    if (const DinoAttack* attack = gameObject().getComponent<DinoAttack>())
        if (const engine::Transform* jaw = attack->PointBite.get()) return jaw->position();
    return transform().position();
}

void AutoPlayer::steer(glm::vec3 towardWorld) {
    glm::vec2 d(towardWorld.x, towardWorld.z);
    const float len = glm::length(d);
    // A target right at the monster gives no usable direction; the previous one is kept and a
    // division by zero avoided.
    if (len > 1e-4f) _direction = d / len;
}

// The first goal that applies wins: hazards, stronger rivals, low planes, weaker rivals, buildings
// if enabled, citizens, then wandering. Each branch returns, so changing their order changes what
// the monster risks.
void AutoPlayer::think() {
    const DinoProfile* me = _profile.get();
    if (!me) return;
    const glm::vec3 here = transform().position();
    engine::Scene& s = scene();

    // Stronger rivals near by: run from all of them, the nearest weighing most.
    glm::vec3 away(0.0f);
    bool danger = false;
    const DinoProfile* prey = nullptr;
    // Starting at HuntRadius makes this both the range limit and the nearest distance so far.
    float preyDistance = HuntRadius;
    for (const DinoProfile* other : s.findObjectsOfType<DinoProfile>()) {
        if (other == me || other->IsDeath) continue;
        const glm::vec3 there = other->transform().position();
        const float d = flatDistance(here, there);
        // Only a strictly bigger monster can bite: equals are neither prey nor danger.
        if (other->CurrentLevel == me->CurrentLevel) continue;
        if (other->CurrentLevel > me->CurrentLevel) {
            if (d < DangerRadius) {
                const glm::vec3 push = here - there;
                // Dividing the offset by the squared distance leaves a push of length 1/d: a rival
                // 2 units off weighs 0.5, one 10 units off 0.1. The floor prevents a division by
                // zero when both stand on the same spot.
                away += push / std::max(d * d, 0.01f);
                danger = true;
            }
        } else if (d < preyDistance) {
            prey = other;
            preyDistance = d;
        }
    }
    if (fleeHazards(here)) return;
    // Pushes from opposite sides can cancel out; with no direction left to flee in, the lower
    // goals get their turn.
    if (danger && glm::length(glm::vec2(away.x, away.z)) > 1e-5f) {
        _goal = Goal::Flee;
        steer(away);
        return;
    }
    if (chasePlane(here)) return;
    if (prey) {
        _goal = Goal::Rival;
        steer(prey->transform().position() - here);
        return;
    }

    if (SmashBuildings) {
        const Building* nearest = nullptr;
        // Buildings have no range limit, so while one is standing the citizens and wandering below
        // are not reached.
        float best = std::numeric_limits<float>::max();
        for (const Building* b : s.findObjectsOfType<Building>()) {
            if (b->IsDeath) continue;
            const float d = flatDistance(here, b->transform().position());
            if (d < best) {
                best = d;
                nearest = b;
            }
        }
        if (nearest) {
            _goal = Goal::Building;
            // Kept for onUpdate, which does not treat standing still within 12 units of this
            // building as being stuck.
            _goalDistance = best;
            steer(nearest->transform().position() - here);
            return;
        }
    }

    if (const LevelSpawnEnemy* spawner = LevelSpawnEnemy::Find())
        if (const engine::Transform* citizen = spawner->GetEnemyPosition(transform())) {
            _goal = Goal::Citizen;
            // Aim the jaw, not the body: a grown monster's jaw is well ahead of its feet, and a
            // citizen under its belly is out of reach.
            steer(citizen->position() - jawPosition());
            return;
        }

    // Nothing in sight: wander, turning now and then.
    _untilWanderTurn -= ThinkInterval;
    // The timer falls by one ThinkInterval per wandering thought, so it pauses while another goal
    // is active.
    if (_untilWanderTurn <= 0.0f) {
        _wanderAngle += engine::Engine::current().random().range(-70.0f, 70.0f);
        _untilWanderTurn = engine::Engine::current().random().range(1.5f, 3.0f);
    }
    _goal = Goal::Wander;
    // Angle 0 heads along world z and 90 along world x, the same convention as the detour.
    const float a = glm::radians(_wanderAngle);
    _direction = glm::vec2(std::sin(a), std::cos(a));
}

bool AutoPlayer::fleeHazards(glm::vec3 here) {
    engine::Scene& s = scene();
    // Our own size counts: the blast and the drills reach the body, not only the feet.
    const float body = 0.5f * transform().localScale().x;
    glm::vec3 away(0.0f);
    bool threat = false;
    auto push = [&](glm::vec3 centre, float reach) {
        const float d = flatDistance(here, centre);
        // With a scale of 4 the body adds 2, so a hazard counts from 2 plus HazardMargin outside
        // its own reach.
        if (d >= reach + body + HazardMargin) return;
        threat = true;
        const glm::vec3 from = here - centre;
        // Right on the centre there is no way out that is better than another: keep going.
        const glm::vec3 dir = d > 0.05f ? from / d : glm::vec3(_direction.x, 0.0f, _direction.y);
        away += dir / std::max(d * d, 0.25f);
    };
    // The blast radius grows with the warning circle: a circle scaled to 1.5 is avoided at one and
    // a half times BlastRadius.
    for (const Item_AtomBomb_Warning* w : s.findObjectsOfType<Item_AtomBomb_Warning>())
        if (const engine::Transform* circle = w->CircleWarning.get())
            push(w->transform().position(), Item_AtomBomb::BlastRadius * circle->localScale().x);
    for (const Item_Drill* drill : s.findObjectsOfType<Item_Drill>()) {
        const engine::Transform* up = drill->DrillUp.get();
        // Sunk and quiet drills are harmless; warning, rising, standing or sinking ones are not.
        const bool live = drill->IsWarning() || (up && up->localPosition().y > Item_Drill::DownHeight + 0.05f);
        if (live) push(drill->transform().position(), DrillReach * drill->transform().lossyScale().x);
    }
    // When the pushes cancel out this reports no hazard, and think goes on to the next goal.
    if (!threat || glm::length(glm::vec2(away.x, away.z)) < 1e-6f) return false;
    _goal = Goal::Hazard;
    steer(away);
    return true;
}

bool AutoPlayer::chasePlane(glm::vec3 here) {
    const DinoAttack* attack = gameObject().getComponent<DinoAttack>();
    const float reach = attack ? attack->BiteRadius() : 1.0f;
    const glm::vec3 jaw = jawPosition();
    const PlaneController* best = nullptr;
    float bestDistance = PlaneChaseRadius;
    for (const PlaneController* plane : scene().findObjectsOfType<PlaneController>()) {
        if (plane->IsDeath) continue;
        const glm::vec3 at = plane->transform().position();
        // Planes above the bite are ignored: with the jaw at height 6 and a reach of 2, a plane at
        // 7.5 is chased and one at 8.5 is not.
        if (at.y > jaw.y + reach) continue;
        const float d = flatDistance(here, at);
        if (d < bestDistance) {
            best = plane;
            bestDistance = d;
        }
    }
    if (!best) return false;
    _goal = Goal::Plane;
    // The choice is made by distance from the body, but the steering starts at the jaw, since that
    // is what has to meet the plane.
    steer(best->transform().position() - jaw);
    return true;
}

void AutoPlayer::readMissionPopup() {
    // The mission popup slows the match down; only then is it worth looking for.
    engine::Time& time = engine::Engine::current().time();
    if (time.timeScale() >= 1.0f) {
        // A negative value means that no reading is in progress, so the next popup gets its full
        // reading time.
        _missionReadSince = -1.0;
        return;
    }
    PopupMission* popup = PopupMission::Find();
    if (!popup || !popup->PopupBase || !popup->PopupBase->IsShow) return;
    // Measured in unscaled time, because the slowed match clock would stretch the wait.
    if (_missionReadSince < 0.0) _missionReadSince = time.unscaledTime();
    if (time.unscaledTime() - _missionReadSince < MissionReadSeconds) return;
    popup->Hide();
    _missionReadSince = -1.0;
}
