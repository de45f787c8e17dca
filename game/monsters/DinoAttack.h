#pragma once
// The bite: every frame everything inside a sphere around the jaw is bitten if it may be: citizens,
// aircraft and monsters of strictly lower level. A killed monster pays the killer a third of its meals.
//
// Content: {"type": "DinoAttack", "PointBite": "@BiteReach", "ScaleRatio": 2.625,
//           "Mask": ["Citizen", "Aircraft", ...]}
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
}
class DinoProfile;

class DinoAttack : public Tavrik::MonoBase {
public:
    engine::Ref<engine::Transform> PointBite;
    float ScaleRatio = 1.0f;
    engine::LayerMask Mask = engine::LayerMask::everything();

    void onStart() override;
    void onUpdate() override;

    float BiteRadius() const { return _scaleSphere; }
    // What a killer gains from a victim that ate totalEnemy citizens: a third, rounded to nearest.
    static int KillReward(int totalEnemy);

private:
    void setBite(bool value);
    // An aircraft in reach comes down and pays its Count ("IsBite" is left as it is).
    void bitePlane(engine::GameObject& other);
    engine::Ref<engine::Animator> _anim;
    engine::Ref<DinoProfile> _dinoProfile;
    float _scaleSphere = 1.0f;
};
