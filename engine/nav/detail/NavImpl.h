#pragma once
// NavigationSystem's private half (internal to the navigation module).
#include <DetourNavMeshQuery.h>

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/detail/AgentCrowd.h"
#include "engine/nav/detail/CrowdDetail.h"
#include "engine/nav/detail/NavMeshBuilder.h"

namespace engine {

class PhysicsWorld;

struct NavigationSystem::Impl {
    struct AgentRecord {
        NavMeshAgent* agent = nullptr;
        int crowdIndex = -1;   // -1 until it stands on the mesh
        uint64_t version = 0;  // transform version after our last write
        bool queued = false;   // a path request waits in the queue
        bool arrived = false;  // stopped within the stopping distance
        bool reportedOffMesh = false;
        bool reportedDestination = false;
        dtPolyRef targetRef = 0;
        glm::vec3 target{0.0f};  // the destination snapped to the mesh
        bool hasTarget = false;
        nav_detail::Detail detail = nav_detail::Detail::Close;  // the crowd's level of detail
        bool far() const { return detail == nav_detail::Detail::Far; }
    };

    Impl(NavigationSystem& owner, Scene& scene);

    // mesh
    bool build(const NavMeshSettings& s, const std::string& bakedFile);
    // The tiles of the file, or all of them built; the polygon count.
    int makeTiles(const NavMeshSettings& s, const std::string& bakedFile, bool& baked);
    void watchStatics();
    void rebuildOneTile();
    void queueTiles(const Bounds& b);

    // agents
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    AgentRecord* record(const NavMeshAgent& a) const;
    bool place(AgentRecord& r, const glm::vec3& at, bool report);
    void unplace(AgentRecord& r);
    bool remakeCrowd(int capacity, float maxRadius);
    bool setDestination(AgentRecord& r, const glm::vec3& p);
    void queueRequest(AgentRecord& r);
    void processRequests();
    void followTransforms();
    void writeTransforms(float dt);
    float remaining(const AgentRecord& r) const;
    bool pending(const AgentRecord& r) const;
    nav_detail::AgentTraits traitsOf(const NavMeshAgent& a) const;
    // The crowd parameters for the agent, simplified when it is far (CrowdDetail).
    dtCrowdAgentParams agentParams(const AgentRecord& r) const;
    void applyParams(const AgentRecord& r);
    void updateDetail();
    // Frames a far agent's step covers (1 for near ones); its crowd speeds are that many times its own.
    int pace(const AgentRecord& r) const;
    int farPace() const;
    void setDetail(AgentRecord& r, nav_detail::Detail d);
    // The crowd's update, far agents left out of it between their steps.
    void stepCrowd(float dt);
    // Shortcuts along the path every frame for close agents, every few of their steps for the rest.
    void planShortcuts();
    glm::vec3 velocityOf(const AgentRecord& r) const;
    bool snap(const glm::vec3& p, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& out) const;
    glm::vec3 spawnExtents(const NavMeshAgent& a) const;
    glm::vec3 destinationExtents(const NavMeshAgent& a) const;
    const dtCrowdAgent* crowdAgent(const AgentRecord& r) const;

    NavigationSystem& owner;
    Scene& scene;
    NavMeshSettings settings;
    BuildStats stats;
    nav_detail::NavMeshBuilder builder;
    std::unique_ptr<dtNavMeshQuery, nav_detail::QueryDeleter> query;
    dtQueryFilter filter;
    nav_detail::AgentCrowd crowd;
    nav_detail::CrowdDetail detail;
    std::vector<glm::vec3> focus;  // setFocusPoints
    std::vector<std::unique_ptr<AgentRecord>> agents;
    std::deque<Ref<NavMeshAgent>> requests;
    std::vector<dtCrowdAgent*> restingScratch;  // stepCrowd's far agents out of this update
    std::deque<std::pair<int, int>> tileQueue;
    std::set<std::pair<int, int>> tileSet;
    uint64_t staticRevision = 0;
    uint64_t fingerprint = 0;   // of the last build's settings and sources
    bool tilesRebuilt = false;  // since the last build
    int maxRequests = 24;
    uint64_t crowdFrame = 0;  // crowd updates so far, for the far agents' turn
    bool built = false;
    bool unloading = false;
    mutable bool warnedNoMesh = false;
};

}  // namespace engine
