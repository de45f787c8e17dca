#pragma once
// The monsters as the city sees them, for the citizens, street props and traffic below the monsters'
// folder: the monsters (monsters/MonsterView.cpp) define these.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class DinoController;
class DinoProfile;

namespace MonsterView {

// The camera the match is seen through: the player's camera rig, else the scene's main camera.
engine::Transform* GameCamera();

engine::Transform& TransformOf(const DinoController& monster);
bool IsActive(const DinoController& monster);
// The bite radius of the monster `monster` is, or none when it has no bite.
std::optional<float> BiteRadius(const engine::GameObject& monster);

// The profile of the monster that `part` belongs to, or none.
DinoProfile* ProfileOf(engine::GameObject& part);
void AddStreetScore(DinoProfile& monster, int score);

// The player's own monster while it lives.
struct Place {
    glm::vec3 position;
    float scale;  // its local scale along x
};
std::optional<Place> LivingPlayer();

}  // namespace MonsterView
