#pragma once
// One animated part: the transform a track's path found, with its rest pose. Axes a clip does not
// set come from the rest pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

struct PartPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct BoundPart {
    Ref<Transform> target;
    glm::vec3 restPosition{0.0f};
    glm::vec3 restEuler{0.0f};
    glm::vec3 restScale{1.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static BoundPart bind(Transform* t);
    PartPose rest() const { return {restPosition, restRotation, restScale}; }
    // The rest pose with the sample's axes put in.
    PartPose pose(const TrackSample& s) const;
    // Writes the pose, touching only what changed (moves bump the transform's version).
    static void write(Transform& t, const PartPose& p);
};

}  // namespace engine
