#pragma once
// A military aircraft on a loop over the city. Bitten by a monster it smokes, rolls, falls under
// gravity with a "+Count" score text, and explodes when its body comes down to 0.2; then it goes
// back to the pool and the plane spawner sends the next one up 3 s later.
//
// Content (tag "Plane", layer "Aircraft"): a Rigidbody, a CapsuleCollider and
//   {"type": "PlaneController", "Count": 3, "TimeEndPath": 24, "FullBody": "@Body", "SmokeList":
//   ["@Body/Smoke"]}
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
}  // namespace engine

class PlaneController : public Tavrik::MonoBase {
public:
    static constexpr float CrashHeight = 0.2f;
    static constexpr float ExplosionHeight = 0.02f;
    static constexpr float NextTakeOff = 3.0f;
    static constexpr float RollDegrees = 30.0f;
    static constexpr float RollSeconds = 1.0f;
    static constexpr int PathResolution = 10;
    static constexpr float ScoreTextSize = 1.5f;
    static constexpr float ScoreTextFade = 4.0f;

    int Count = 1;
    float TimeEndPath = 20.0f;
    engine::Ref<engine::Transform> FullBody;
    std::vector<engine::Ref<engine::GameObject>> SmokeList;
    bool IsDeath = false;

    void onEnable() override;
    void onUpdate() override;

    void Fly(const std::vector<glm::vec3>& paths);
    void Death();

private:
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<engine::CapsuleCollider> _capsule;
};
