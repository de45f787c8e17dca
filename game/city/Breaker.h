#pragma once
// A pooled burst of debris ("Pool_Breaker") that flies off at every monster contact with a building.
//
// Content: {"type": "Breaker", "Power": 480, "BreakList": ["@Piece1", "@Piece2", ...]}
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

class Breaker : public Tavrik::MonoBase {
public:
    static constexpr float LifeTime = 1.5f;

    float Power = 300.0f;                                   // push given to each piece
    std::vector<engine::Ref<engine::Rigidbody>> BreakList;  // the pieces, children of the breaker

    // Gathers the pieces back at the breaker's origin.
    void onEnable() override;
    // Launches every piece and returns the breaker to the pool 1.5 s later.
    void Action();

private:
    glm::vec3 _force{0.0f};
};
