#pragma once
// Level of detail for a crowd over its budget: while more agents walk than the budget, those far
// from the main camera (which follows the action) stop steering around each other and look for
// neighbours only at arm's length; near ones keep the full avoidance. Within the budget every agent
// has full detail, so small crowds move exactly as they always did. Internal to the navigation module.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::nav_detail {

struct CrowdDetailTuning {
    int budget = 300;            // agents at full detail before far ones are simplified
    float nearRadius = 45.0f;    // metres (on the ground) from the camera that keep full detail
    int refreshFrames = 10;      // how often an agent's detail is looked at again
    float farQueryRadii = 2.5f;  // a far agent's neighbour search, in its radii
};

class CrowdDetail {
public:
    // Calls lower(i, far) for each agent index whose detail should change this frame; count is the
    // agents walking, position(i) and isFar(i) read the agent's place and current detail.
    template <class Position, class IsFar, class Lower>
    void update(GameObject* camera, int count, Position position, IsFar isFar, Lower lower);

    const CrowdDetailTuning& tuning() const { return tuning_; }
    void setTuning(const CrowdDetailTuning& t) { tuning_ = t; }

private:
    CrowdDetailTuning tuning_;
    uint64_t frame_ = 0;
};

}  // namespace engine::nav_detail

#include "engine/core/GameObject.h"

namespace engine::nav_detail {

template <class Position, class IsFar, class Lower>
void CrowdDetail::update(GameObject* camera, int count, Position position, IsFar isFar, Lower lower) {
    ++frame_;
    const bool over = count > tuning_.budget && camera;
    const int every = tuning_.refreshFrames > 0 ? tuning_.refreshFrames : 1;
    // Back to full detail at once when the crowd fits again; otherwise a slice of the crowd a frame.
    if (!over) {
        for (int i = 0; i < count; ++i)
            if (isFar(i)) lower(i, false);
        return;
    }
    const glm::vec3 c = camera->transform().position();
    const float r2 = tuning_.nearRadius * tuning_.nearRadius;
    for (int i = static_cast<int>(frame_ % static_cast<uint64_t>(every)); i < count; i += every) {
        const glm::vec3 p = position(i);
        const float dx = p.x - c.x, dz = p.z - c.z;
        const bool far = dx * dx + dz * dz > r2;
        if (far != isFar(i)) lower(i, far);
    }
}

}  // namespace engine::nav_detail
