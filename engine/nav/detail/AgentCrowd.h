#pragma once
// DetourCrowd with a capacity that grows: when it is full (or an agent is wider than it was made
// for) the crowd is made again, larger, and every agent is put back where it stood.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine::nav_detail {

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct AgentTraits {
    float radius = 0.5f, height = 2.0f, maxSpeed = 3.5f, maxAcceleration = 8.0f;
    int avoidance = 1;  // 0..3
};

class AgentCrowd {
public:
    static constexpr int kQualityPresets = 4;
    // The far agents' preset for a step covering `frames` frames (1 to 3): the coarsest sampling, its
    // look-ahead time shortened as their velocities are that many times larger.
    static unsigned char farAvoidance(int frames) {
        return static_cast<unsigned char>(kQualityPresets + frames - 1);
    }
    // Near agents away from every monster: the cheapest near preset, for a step of 1 or 2 frames.
    static unsigned char nearAvoidance(int frames) {
        return static_cast<unsigned char>(frames <= 1 ? 0 : kQualityPresets + 3);
    }

    // (Re)makes the crowd on mesh; false when Detour refuses.
    bool init(dtNavMesh* mesh, int capacity, float maxRadius);
    bool ready() const { return crowd_ != nullptr; }
    dtCrowd* crowd() const { return crowd_.get(); }
    int capacity() const { return capacity_; }
    float maxRadius() const { return maxRadius_; }

    static dtCrowdAgentParams params(const AgentTraits& traits);
    // Adds at pos (already on the mesh); -1 when full.
    int add(const glm::vec3& pos, const AgentTraits& traits);
    void remove(int index);
    // Stops at once: no target, no velocity.
    void halt(int index);

private:
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = 0;
    float maxRadius_ = 0.0f;
};

}  // namespace engine::nav_detail
