#pragma once
// The aircraft loops of a level: each transform of PathList is one loop, its direct children (in
// child order) the loop's points, read once when the level is made.
//
// Content: {"type": "LevelPlanePath", "PathList": ["@Loop_0", "@Loop_1"]}
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class LevelPlanePath : public Tavrik::MonoBase {
public:
    std::vector<engine::Ref<engine::Transform>> PathList;
    std::vector<std::vector<glm::vec3>> PathPointList;

    void onCreate() override;
    // One loop picked at random (empty when the level has none).
    std::vector<glm::vec3> GetRandomPath();
};
