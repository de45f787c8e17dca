/*
 * Wraps Detour's crowd: init makes it on a mesh and fills its avoidance slots, and agents are then
 * added, removed and halted by the index that add returns. Until init succeeds, add gives -1 and
 * remove and halt do nothing. The slots init writes are the ones agent parameters select by
 * number, so both must keep the same numbering.
 */
#include "engine/nav/detail/AgentCrowd.h"

#include <DetourCommon.h>

#include <algorithm>

namespace engine::nav_detail {

bool AgentCrowd::init(dtNavMesh* mesh, int capacity, float maxRadius) {
    if (!crowd_) crowd_.reset(dtAllocCrowd());
    // Running init on an existing crowd drops its agents, so the indices held by callers no longer
    // count.
    if (!crowd_ || !mesh || !crowd_->init(capacity, maxRadius, mesh)) {
        crowd_.reset();
        capacity_ = 0;
        return false;
    }
    capacity_ = capacity;
    maxRadius_ = maxRadius;
    // Avoidance presets from cheap to smooth; avoidance is the crowd's main cost.
    struct Preset {
        unsigned char divs, rings, depth;
    };
    // Copied before slot 0 is overwritten, so each preset starts from Detour's defaults.
    const dtObstacleAvoidanceParams base = *crowd_->getObstacleAvoidanceParams(0);
    auto setPreset = [&](int index, Preset q, float horizTime) {
        dtObstacleAvoidanceParams p = base;
        p.velBias = 0.5f;
        p.adaptiveDivs = q.divs;
        p.adaptiveRings = q.rings;
        p.adaptiveDepth = q.depth;
        p.horizTime = horizTime;
        crowd_->setObstacleAvoidanceParams(index, &p);
    };
    const Preset presets[kQualityPresets] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < kQualityPresets; ++i) setPreset(i, presets[i], base.horizTime);
    // Far agents': one ring searched once (the desired velocity is still one of its samples).
    for (int frames = 1; frames <= 3; ++frames)
        setPreset(farAvoidance(frames), {5, 1, 1}, base.horizTime / static_cast<float>(frames));
    setPreset(nearAvoidance(2), presets[0], base.horizTime / 2.0f);
    crowd_->getEditableFilter(0)->setIncludeFlags(0xffff);
    crowd_->getEditableFilter(0)->setExcludeFlags(0);
    return true;
}

dtCrowdAgentParams AgentCrowd::params(const AgentTraits& traits) {
    dtCrowdAgentParams p{};
    p.radius = traits.radius;
    p.height = traits.height;
    p.maxAcceleration = std::max(traits.maxAcceleration, 0.0f);
    p.maxSpeed = std::max(traits.maxSpeed, 0.0f);
    // Ranges scale with the body: radius 0.5 looks 4 units around for neighbours and 15 along the
    // path.
    p.collisionQueryRange = traits.radius * 8.0f;
    p.pathOptimizationRange = traits.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Clamped so that traits cannot select the reduced-detail slots from 4 up.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(traits.avoidance, 0, 3));
    p.queryFilterType = 0;
    p.separationWeight = 2.0f;
    p.userData = nullptr;
    return p;
}

int AgentCrowd::add(const glm::vec3& pos, const AgentTraits& traits) {
    if (!crowd_) return -1;
    dtCrowdAgentParams p = params(traits);
    float at[3] = {pos.x, pos.y, pos.z};
    return crowd_->addAgent(at, &p);
}

void AgentCrowd::remove(int index) {
    if (crowd_ && index >= 0) crowd_->removeAgent(index);
}

void AgentCrowd::halt(int index) {
    if (!crowd_ || index < 0) return;
    crowd_->resetMoveTarget(index);
    if (dtCrowdAgent* ag = crowd_->getEditableAgent(index)) {
        // Without its target alone, the agent would still slide on while braking within
        // maxAcceleration.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
}

}  // namespace engine::nav_detail
