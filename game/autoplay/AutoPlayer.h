#pragma once
// The autoplay bot, added by the match runner to the player's monster with --autoplay. It steers
// the monster the way a thumb on the joystick would, through DinoPlayerMovement's steering hook
// (the input layer rebuilds the joystick from the devices every frame, so it cannot be fed from a
// component): toward weaker rivals in reach, away from stronger ones, toward buildings when the
// mission is to destroy them, else toward the nearest citizen. When it makes no headway it takes a
// short detour. It runs from a bomb's warning circle and from drills about to rise or standing, and
// goes for a low aircraft in reach of its bite. On a rival-killing mission it hunts weaker rivals
// anywhere in the city. It logs what killed it, and the room's levels every StandingsEvery
// seconds, for balancing. It reads the mission popup for a moment and closes it, as a player taps its button;
// it leaves a revive offer alone. Its only randomness is the engine's seeded source, so a seeded
// match replays.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class DinoProfile;
class DinoPlayerMovement;
class Item_Support;

class AutoPlayer : public Tavrik::MonoBase {
public:
    // Steer toward buildings before citizens; set at start from the level's mission (DestroyBuilding).
    bool SmashBuildings = false;
    // Rivals of a higher level closer than this are avoided, and so is their bite's reach, with
    // this much to spare beyond the body.
    float DangerRadius = 9.0f;
    float BiteMargin = 4.0f;
    // Weaker rivals closer than this are hunted; on a rival-killing mission, anywhere in the city
    // (closer than the second: rivals wander far apart on the big maps).
    float HuntRadius = 14.0f;
    float RivalMissionHuntRadius = 1000.0f;
    // Seconds between two choices of direction.
    float ThinkInterval = 0.25f;
    // Kept this far beyond a warning circle's or a drill's reach.
    float HazardMargin = 1.5f;
    // How far the monster's body reaches from its centre at size 1 (its collider's corners).
    float BodyRadius = 1.9f;
    // A drill's reach at size 1 (its body's radius, a little over).
    float DrillReach = 1.0f;
    // Ways out tried when a hazard threatens, and how far a run out is looked ahead.
    int HazardDirections = 16;
    float HazardRun = 8.0f;
    // Less than this between two looks while running from a hazard: the way is shut.
    float HazardHeadway = 0.3f;
    // Aircraft within this flat distance, low enough to bite, are chased.
    float PlaneChaseRadius = 14.0f;
    // Game seconds between two standings lines in a multiplayer match.
    float StandingsEvery = 30.0f;
    // Real seconds spent on the mission popup before closing it.
    float MissionReadSeconds = 1.0f;
    // Support items closer than this are worth the detour.
    float ItemRadius = 20.0f;

    void onStart() override;
    void onUpdate() override;
    void onTriggerBegin(const engine::Contact& contact) override;

    glm::vec2 Direction() const { return _direction; }
    // What the bot is after, for logs and tests.
    enum class Goal { None, Flee, Hazard, Plane, Rival, Building, Citizen, Wander, Detour, Item };
    Goal CurrentGoal() const { return _goal; }

private:
    // Rivals near by: the way away from the stronger ones (danger when any is close) and the
    // nearest weaker one in reach.
    struct RivalView {
        glm::vec3 away{0.0f};
        bool danger = false;
        const DinoProfile* prey = nullptr;
    };
    // A threat is live when touching it kills now (a drill rising, standing or sinking); a warning
    // (a bomb's circle, a drill about to rise) only kills whoever is still inside when it goes off,
    // so running across one to get out is fine.
    struct Threat {
        glm::vec3 centre;
        float reach;
        bool live;
    };

    void think();
    RivalView lookAtRivals(const DinoProfile& me, glm::vec3 here);
    bool seekBuilding(glm::vec3 here);
    bool seekCitizen();
    void wander();
    // Steers away from bombs and drills about to hit where it stands; false when none threatens.
    bool fleeHazards(glm::vec3 here);
    std::vector<Threat> gatherThreats();
    // How far a body stands clear of the threats at p (negative: inside one's reach); liveOnly
    // looks at the live ones alone.
    static float clearance(const std::vector<Threat>& threats, glm::vec3 p, float body, bool liveOnly);
    // The way out scoring best: a long run that passes and ends far from the threats.
    glm::vec2 bestWayOut(glm::vec3 here, float body, const std::vector<Threat>& threats);
    // Steers toward an aircraft low and near enough to bite; false when there is none.
    bool chasePlane(glm::vec3 here);
    void readMissionPopup();
    // Logs what killed the monster, once per death (a frozen monster at the match's end is not dead).
    void logDeath();
    // In a multiplayer match: logs the room's levels now and then, for balancing the ranking.
    void logStandings();
    void steer(glm::vec3 towardWorld);
    glm::vec3 jawPosition() const;
    // Heads for the nearest support item in reach; false when there is none.
    bool seekSupportItem(glm::vec3 here);
    void countTakenItems();

    engine::Ref<DinoProfile> _profile;
    engine::Ref<DinoPlayerMovement> _movement;
    glm::vec2 _direction{0.0f, 1.0f};
    Goal _goal = Goal::None;
    float _goalDistance = 0.0f;
    float _untilThink = 0.0f;
    float _wanderAngle = 0.0f;
    float _untilWanderTurn = 0.0f;
    // Headway check: where it stood when the last check began, and the detour left to run.
    glm::vec3 _checkFrom{0.0f};
    float _untilCheck = 1.0f;
    float _detourLeft = 0.0f;
    glm::vec2 _detour{0.0f};
    double _missionReadSince = -1.0;
    // Items touched this frame: counted next frame once the controller has taken them.
    std::vector<engine::Ref<Item_Support>> _touchedItems;
    int _itemsTaken = 0;
    double _startTime = 0.0;
    int _standingsLogged = 0;
    int _deathFrames = -1;
    // Running from a hazard: where it stood at the last look, and a way found shut.
    std::optional<glm::vec3> _hazardFrom;
    glm::vec2 _hazardBlocked{0.0f};
    float _hazardBlockedFor = 0.0f;
};
