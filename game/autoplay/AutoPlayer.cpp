#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "city/Building.h"
#include "city/LevelSpawnEnemy.h"
#include "city/hazards/Item_AtomBomb.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "city/hazards/Item_Drill.h"
#include "city/hazards/PlaneController.h"
#include "city/items/Item_Support.h"
#include "city/items/LevelItemSupport.h"
#include "core/Tags.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "frontend/TouchTutorialUI.h"
#include "match/LevelManager.h"
#include "match/missions/PopupMission.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoPlayerMovement.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

CHOMP_COMPONENT(AutoPlayer, "AutoPlayer") {
    type.field("SmashBuildings", &AutoPlayer::SmashBuildings)
        .field("DangerRadius", &AutoPlayer::DangerRadius)
        .field("HuntRadius", &AutoPlayer::HuntRadius)
        .field("ThinkInterval", &AutoPlayer::ThinkInterval)
        .field("ItemRadius", &AutoPlayer::ItemRadius);
}

namespace {
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The nearest of `things` that `counts`, within `best` metres on the ground; `best` becomes its distance.
template <typename T, typename Range, typename Pick>
const T* nearestOf(glm::vec3 here, const Range& things, float& best, Pick pick) {
    const T* nearest = nullptr;
    for (const auto& thing : things) {
        const T* t = pick(thing);
        if (!t) continue;
        const float d = flatDistance(here, t->transform().position());
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    return nearest;
}
}  // namespace

void AutoPlayer::onStart() {
    _profile = gameObject().getComponent<DinoProfile>();
    _movement = gameObject().getComponent<DinoPlayerMovement>();
    if (const LevelManager* level = scene().findObjectOfType<LevelManager>()) {
        if (level->GameType() == GameEnum::GameType::DestroyBuilding) SmashBuildings = true;
        // A rival-killing mission: any weaker rival in the city is worth the walk.
        if (level->GameType() == GameEnum::GameType::KillRival)
            HuntRadius = std::max(HuntRadius, RivalMissionHuntRadius);
    }
    _checkFrom = transform().position();
    _startTime = engine::Engine::current().time().time();
    _wanderAngle = engine::Engine::current().random().range(0.0f, 360.0f);
    think();
}

void AutoPlayer::onUpdate() {
    readMissionPopup();
    countTakenItems();
    logStandings();
    logDeath();
    const float dt = engine::Engine::current().time().deltaTime();
    if (dt <= 0.0f) return;

    // Headway: a monster pinned against a wall or a building it cannot break takes a detour.
    _untilCheck -= dt;
    if (_untilCheck <= 0.0f) {
        const glm::vec3 here = transform().position();
        const DinoPlayerMovement* movement = _movement.get();
        const bool free = movement && !movement->IsStopped();
        // Bumping into the building it is smashing is the plan, not a dead end.
        const bool smashing = _goal == Goal::Building && _goalDistance < 12.0f;
        const bool fleeing = _goal == Goal::Hazard;
        if (free && !smashing && !fleeing && _detourLeft <= 0.0f && flatDistance(here, _checkFrom) < 0.5f) {
            const float turn = engine::Engine::current().random().range(100.0f, 260.0f);
            const float a = std::atan2(_direction.x, _direction.y) + glm::radians(turn);
            _detour = glm::vec2(std::sin(a), std::cos(a));
            _detourLeft = 0.8f;
        }
        _checkFrom = here;
        _untilCheck = 1.0f;
    }

    _hazardBlockedFor -= dt;
    _untilThink -= dt;
    if (_untilThink <= 0.0f) {
        think();
        _untilThink = ThinkInterval;
    }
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
    if (len > 1e-4f) _direction = d / len;
}

void AutoPlayer::think() {
    const DinoProfile* me = _profile.get();
    if (!me) return;
    const glm::vec3 here = transform().position();
    const RivalView rivals = lookAtRivals(*me, here);
    if (fleeHazards(here)) return;
    if (rivals.danger && glm::length(glm::vec2(rivals.away.x, rivals.away.z)) > 1e-5f) {
        _goal = Goal::Flee;
        steer(rivals.away);
        return;
    }
    if (chasePlane(here)) return;
    if (rivals.prey) {
        _goal = Goal::Rival;
        steer(rivals.prey->transform().position() - here);
        return;
    }
    if (seekSupportItem(here)) return;
    if (SmashBuildings && seekBuilding(here)) return;
    if (seekCitizen()) return;
    wander();
}

AutoPlayer::RivalView AutoPlayer::lookAtRivals(const DinoProfile& me, glm::vec3 here) {
    const float body = BodyRadius * transform().localScale().x;
    // Stronger rivals near by: run from all of them, the nearest weighing most.
    RivalView view;
    float preyDistance = HuntRadius;
    for (const DinoProfile* other : scene().findObjectsOfType<DinoProfile>()) {
        if (other == &me || other->IsDeath) continue;
        const glm::vec3 there = other->transform().position();
        const float d = flatDistance(here, there);
        // Only a strictly bigger monster can bite: equals are neither prey nor danger.
        if (other->CurrentLevel == me.CurrentLevel) continue;
        if (other->CurrentLevel > me.CurrentLevel) {
            // A grown rival's jaws reach far ahead of it: keep clear of its bite, not only its feet.
            const DinoAttack* bite = other->gameObject().getComponent<DinoAttack>();
            const engine::Transform* jaw = bite ? bite->PointBite.get() : nullptr;
            const float reach = bite ? bite->BiteRadius() + body + BiteMargin : 0.0f;
            if (d < DangerRadius || (jaw && flatDistance(here, jaw->position()) < reach)) {
                const glm::vec3 push = here - there;
                view.away += push / std::max(d * d, 0.01f);
                view.danger = true;
            }
        } else if (d < preyDistance) {
            view.prey = other;
            preyDistance = d;
        }
    }
    return view;
}

bool AutoPlayer::seekBuilding(glm::vec3 here) {
    float best = std::numeric_limits<float>::max();
    const Building* nearest = nearestOf<Building>(here, scene().findObjectsOfType<Building>(), best,
                                                  [](const Building* b) { return b->IsDeath ? nullptr : b; });
    if (!nearest) return false;
    _goal = Goal::Building;
    _goalDistance = best;
    steer(nearest->transform().position() - here);
    return true;
}

bool AutoPlayer::seekCitizen() {
    const LevelSpawnEnemy* spawner = LevelSpawnEnemy::Find();
    const engine::Transform* citizen = spawner ? spawner->GetEnemyPosition(transform()) : nullptr;
    if (!citizen) return false;
    _goal = Goal::Citizen;
    // Aim the jaw, not the body: a grown monster's jaw is well ahead of its feet, and a citizen
    // under its belly is out of reach.
    steer(citizen->position() - jawPosition());
    return true;
}

void AutoPlayer::wander() {
    // Nothing in sight: wander, turning now and then.
    _untilWanderTurn -= ThinkInterval;
    if (_untilWanderTurn <= 0.0f) {
        _wanderAngle += engine::Engine::current().random().range(-70.0f, 70.0f);
        _untilWanderTurn = engine::Engine::current().random().range(1.5f, 3.0f);
    }
    _goal = Goal::Wander;
    const float a = glm::radians(_wanderAngle);
    _direction = glm::vec2(std::sin(a), std::cos(a));
}

bool AutoPlayer::seekSupportItem(glm::vec3 here) {
    const LevelItemSupport* level = LevelItemSupport::Find();
    if (!level) return false;
    float best = ItemRadius;
    const Item_Support* nearest =
        nearestOf<Item_Support>(here, level->Items(), best, [](const engine::Ref<Item_Support>& ref) {
            const Item_Support* item = ref.get();
            return item && item->IsPlaced() ? item : nullptr;
        });
    if (!nearest) return false;
    _goal = Goal::Item;
    _goalDistance = best;
    steer(nearest->transform().position() - here);
    return true;
}

void AutoPlayer::onTriggerBegin(const engine::Contact& contact) {
    engine::GameObject* other = contact.other.get();
    if (!other || !other->compareTag(Tags::ItemSupport)) return;
    // Whichever component sees the contact first, the controller takes the item in this step.
    // Both colliders of the monster may touch it: one count.
    Item_Support* item = other->getComponentInParent<Item_Support>();
    if (item && std::find(_touchedItems.begin(), _touchedItems.end(), item) == _touchedItems.end())
        _touchedItems.emplace_back(item);
}

void AutoPlayer::countTakenItems() {
    // A touched item that is gone now was taken by this monster (nothing else reaches it away there).
    for (const engine::Ref<Item_Support>& ref : _touchedItems) {
        const Item_Support* item = ref.get();
        if (!item || item->IsPlaced()) continue;
        ++_itemsTaken;
        const char* kinds[] = {"level", "power", "speed", "immortality"};
        engine::log("[AutoPlayer] took a support item: ",
                    kinds[std::clamp(static_cast<int>(item->Type), 0, 3)], " (", _itemsTaken, " so far)");
    }
    _touchedItems.clear();
}

std::vector<AutoPlayer::Threat> AutoPlayer::gatherThreats() {
    // Our own size counts: the blast and the drills reach the body, not only the feet. A drill
    // strikes the body's box, which on a wide monster reaches further than BodyRadius (its corners,
    // whichever way it faces).
    const float size = transform().localScale().x;
    float boxCorner = BodyRadius;
    if (const engine::BoxCollider* box = gameObject().getComponent<engine::BoxCollider>())
        boxCorner = std::max(boxCorner, 0.5f * glm::length(glm::vec2(box->size().x, box->size().z)));
    const float drillExtra = (boxCorner - BodyRadius) * size;
    std::vector<Threat> threats;
    engine::Scene& s = scene();
    for (const Item_AtomBomb_Warning* w : s.findObjectsOfType<Item_AtomBomb_Warning>())
        if (const engine::Transform* circle = w->CircleWarning.get())
            threats.push_back(
                {w->transform().position(), Item_AtomBomb::BlastRadius * circle->localScale().x, false});
    for (const Item_Drill* drill : s.findObjectsOfType<Item_Drill>()) {
        const engine::Transform* up = drill->DrillUp.get();
        // Sunk and quiet drills are harmless; warning, rising, standing or sinking ones are not.
        const bool raised = up && up->localPosition().y > Item_Drill::DownHeight + 0.05f;
        if (drill->IsWarning() || raised)
            threats.push_back({drill->transform().position(),
                               DrillReach * drill->transform().lossyScale().x + drillExtra,
                               raised && !drill->IsWarning()});
    }
    return threats;
}

float AutoPlayer::clearance(const std::vector<Threat>& threats, glm::vec3 p, float body, bool liveOnly) {
    float c = std::numeric_limits<float>::max();
    for (const Threat& t : threats)
        if (t.live || !liveOnly) c = std::min(c, flatDistance(p, t.centre) - t.reach - body);
    return c;
}

bool AutoPlayer::fleeHazards(glm::vec3 here) {
    const float body = BodyRadius * transform().localScale().x;
    const std::vector<Threat> threats = gatherThreats();
    if (threats.empty() || clearance(threats, here, body, false) >= HazardMargin) {
        _hazardFrom.reset();
        return false;
    }
    // Running but not getting anywhere, or pushed back (rubble, a wall it grazes, a rival, a
    // corner): that way is shut for a while.
    if (_hazardFrom &&
        glm::dot(glm::vec2(here.x - _hazardFrom->x, here.z - _hazardFrom->z), _direction) < HazardHeadway) {
        _hazardBlocked = _direction;
        _hazardBlockedFor = 1.5f;
    }
    _hazardFrom = here;
    _goal = Goal::Hazard;
    _direction = bestWayOut(here, body, threats);
    return true;
}

glm::vec2 AutoPlayer::bestWayOut(glm::vec3 here, float body, const std::vector<Threat>& threats) {
    // Try the ways out round the clock: where would a short run end, how close does it pass the
    // live threats on the way, and does a building or wall cut it short? The body is wide: a ray
    // along each flank finds the wall it would scrape.
    engine::PhysicsWorld& physics = scene().system<engine::PhysicsWorld>();
    const engine::LayerMask walls = engine::LayerMask::named({"Building", "Default"});
    const glm::vec3 eye = here + glm::vec3(0.0f, 1.0f, 0.0f);
    float bestScore = -std::numeric_limits<float>::max();
    glm::vec2 best = _direction;
    for (int k = 0; k < HazardDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(HazardDirections);
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 side(dir.z, 0.0f, -dir.x);
        float run = HazardRun;
        if (auto hit = physics.raycast(eye, dir, HazardRun + body, walls))
            run = std::max(0.0f, hit->distance - body);
        for (float flank : {-0.8f, 0.8f})
            if (auto hit = physics.raycast(eye + side * (flank * body), dir, HazardRun + body, walls))
                run = std::min(run, std::max(0.0f, hit->distance - 0.6f * body));
        float passing = std::numeric_limits<float>::max();
        for (float step = 1.0f; step <= run; step += 1.0f)
            passing = std::min(passing, clearance(threats, here + dir * step, body, true));
        const float end = clearance(threats, here + dir * run, body, false);
        passing = std::min(passing, end);
        // Short runs end against a wall: worth less than the open road.
        float score =
            end + 0.5f * passing + 0.2f * run + 0.3f * glm::dot(glm::vec2(dir.x, dir.z), _direction);
        if (_hazardBlockedFor > 0.0f && glm::dot(glm::vec2(dir.x, dir.z), _hazardBlocked) > 0.7f)
            score -= 10.0f;
        if (score > bestScore) {
            bestScore = score;
            best = glm::vec2(dir.x, dir.z);
        }
    }
    return best;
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
        if (at.y > jaw.y + reach) continue;
        const float d = flatDistance(here, at);
        if (d < bestDistance) {
            best = plane;
            bestDistance = d;
        }
    }
    if (!best) return false;
    _goal = Goal::Plane;
    steer(best->transform().position() - jaw);
    return true;
}

void AutoPlayer::logDeath() {
    const DinoProfile* me = _profile.get();
    if (!me) return;
    if (!me->IsDeath) {
        _deathFrames = -1;
        return;
    }
    // The killer's callback sets the cause after the death: look a frame later.
    if (_deathFrames < 0) _deathFrames = 0;
    if (++_deathFrames != 2) return;
    const DinoProfile* killer = me->ProfileKiller.get();
    const char* cause = me->IsDeathByBomb    ? "an atom bomb"
                        : me->IsDeathByDrill ? "a drill"
                        : killer             ? "a rival"
                                             : nullptr;
    if (!cause) return;
    engine::log("[AutoPlayer] died at ",
                static_cast<int>(engine::Engine::current().time().time() - _startTime), " s, level ",
                me->CurrentLevel, ", by ", cause,
                killer ? " of level " + std::to_string(killer->CurrentLevel) : std::string());
}

void AutoPlayer::logStandings() {
    const RoomManager* room = RoomManager::Find();
    if (!room || room->DinoProfiles.size() < 2) return;
    const double t = engine::Engine::current().time().time() - _startTime;
    // Every StandingsEvery seconds, and once just before a multiplayer match's three minutes run out.
    if (_standingsLogged < 0) return;
    const bool last = t >= 179.0;
    if (!last && t < static_cast<double>(StandingsEvery * static_cast<float>(_standingsLogged + 1))) return;
    _standingsLogged = last ? -1 : _standingsLogged + 1;
    std::vector<const DinoProfile*> players;
    for (const engine::Ref<DinoProfile>& ref : room->DinoProfiles)
        if (const DinoProfile* p = ref.get()) players.push_back(p);
    std::stable_sort(players.begin(), players.end(), [](const DinoProfile* a, const DinoProfile* b) {
        return a->CurrentLevel > b->CurrentLevel;
    });
    const glm::vec3 here = transform().position();
    std::string line;
    for (const DinoProfile* p : players) {
        line += std::string(line.empty() ? "" : ", ") + (p->IsMine ? "ME " : "") + "L" +
                std::to_string(p->CurrentLevel);
        if (p->IsDeath)
            line += " dead";
        else if (!p->IsMine)
            line += " at " + std::to_string(static_cast<int>(flatDistance(here, p->transform().position())));
    }
    engine::log("[AutoPlayer] standings at ", static_cast<int>(t), " s: ", line);
}

void AutoPlayer::readMissionPopup() {
    // The mission popup slows the match down; only then is it worth looking for.
    engine::Time& time = engine::Engine::current().time();
    if (time.timeScale() >= 1.0f) {
        _missionReadSince = -1.0;
        return;
    }
    PopupMission* popup = PopupMission::Find();
    if (!popup || !popup->PopupBase || !popup->PopupBase->IsShow) return;
    if (_missionReadSince < 0.0) _missionReadSince = time.unscaledTime();
    if (time.unscaledTime() - _missionReadSince < static_cast<double>(MissionReadSeconds)) return;
    popup->Hide();
    _missionReadSince = -1.0;
    // The bot's first touch of the match, as a player's would, closes the touch hint.
    if (TouchTutorialUI* hint = TouchTutorialUI::Find()) hint->OnClick();
}
