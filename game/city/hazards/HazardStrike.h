#pragma once
// What a bomb's blast and a drill do to whatever they reach: a building or vehicle is destroyed
// whatever its health, a citizen dies, and a monster dies unless it is dead or immortal. Neither
// hazard has a killer, so the citizens and monsters it kills are credited to no one.
#include <functional>

namespace engine {
class GameObject;
}
class DinoProfile;

class HazardStrike {
public:
    // More than any building or vehicle can take.
    static constexpr float Damage = 9999999.0f;

    // onMonsterDeath runs with the victim's profile only when a monster really died.
    static void Hit(engine::GameObject& other,
                    const std::function<void(DinoProfile& victim)>& onMonsterDeath);
};
